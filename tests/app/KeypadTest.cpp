/*
 * Checks where the keypad's buttons lie in both layouts, then takes the keypad window through
 * creation, showing, moving, closing and switching. Out of sight means a width of 0: the window
 * itself stays alive, so its last place can be kept for the next showing.
 */
#include <gtest/gtest.h>

#include "app/core/Keypad.h"
#include "common/platform/HeadlessPlatform.h"

namespace kvd {
namespace {

TEST(Keypad, LayoutsSwapTheTopAndThirdRowsOfDigits)
{
    struct Case {
        int index;
        bool pc;
        int x, y, w;
    } cases[] = {
        {0, false, 0, 120, 28}, {2, false, 56, 120, 28}, {6, false, 0, 72, 28}, {0, true, 0, 72, 28},
        {8, true, 56, 120, 28}, {4, true, 28, 96, 28},   {15, true, 0, 0, 43},  {16, false, 43, 0, 43},
    };
    for (const Case& c : cases) {
        int x, y, w, h;
        KeypadButtonPlace(c.index, c.pc, x, y, w, h);
        EXPECT_EQ(x, c.x) << c.index << c.pc;
        EXPECT_EQ(y, c.y) << c.index << c.pc;
        EXPECT_EQ(w, c.w) << c.index << c.pc;
        EXPECT_EQ(h, 24);
    }
}

TEST(Keypad, ShownWhereAskedOrWhereItWasAndClosingOnlyShrinksIt)
{
    HeadlessPlatform plat;
    SetPlatform(&plat);
    plat.CreateWindow({TGT_MAIN_FRAME, TGT_NONE, "KVD-Hauptfenster", "", 0, 0, 640, 480, true});
    ASSERT_TRUE(CreateKeypad());
    EXPECT_EQ(plat.windows[TGT_KEYPAD].w, 0) << "made, but out of sight";
    EXPECT_EQ(plat.windows[TGT_KEYPAD].title, "ZAR");
    EXPECT_EQ(plat.windows[TGT_KEYPAD_BUTTON_FIRST + 16].w, 43);

    int x = 300, y = 200;
    ShowKeypad(&x, &y);
    EXPECT_EQ(plat.windows[TGT_KEYPAD].w, kKeypadWidth);
    EXPECT_EQ(plat.windows[TGT_KEYPAD].h, kKeypadHeight);
    plat.SetWindowPos(TGT_KEYPAD, 310, 220, kKeypadWidth, kKeypadHeight);  // the user moved it
    plat.Send(TGT_KEYPAD, WM_CLOSE, 0, 0);
    EXPECT_TRUE(plat.WindowExists(TGT_KEYPAD));
    EXPECT_EQ(plat.windows[TGT_KEYPAD].w, 0);
    // Null pointers ask for the noted place, here the 310 the user moved it to.
    ShowKeypad(nullptr, nullptr);
    EXPECT_EQ(plat.windows[TGT_KEYPAD].x, 310);
    int lx = 0, ly = 0;
    ShowKeypad(&lx, &ly);
    EXPECT_EQ(plat.windows[TGT_KEYPAD].x, 0) << "a given place wins over the one noted";

    plat.Send(TGT_KEYPAD_CLIENT, WM_COMMAND, kKeypadSwitchLayout, 0);
    EXPECT_TRUE(Keypad().pcLayout);
    EXPECT_EQ(plat.windows[TGT_KEYPAD_BUTTON_FIRST].y, 72);
    SetPlatform(nullptr);
}

}  // namespace
}  // namespace kvd
