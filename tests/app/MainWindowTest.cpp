/*
 * Sends messages to the main client's procedure on a headless platform and checks the layout it
 * keeps and how it handles a combobox choice. Layout results depend on the last WM_SIZE, so that
 * must come before any change of columns.
 */
#include <gtest/gtest.h>

#include "app/core/MainWindow.h"
#include "common/platform/HeadlessPlatform.h"
#include "decoder/DecoderSink.h"

namespace kvd {
namespace {

TEST(MainWindow, EightyColumnPageIsLaidOutWithDoubledWidths)
{
    HeadlessPlatform plat;
    SetPlatform(&plat);
    plat.RegisterTarget(TGT_MAIN_CLIENT, MainClientProc);
    plat.Send(TGT_MAIN_CLIENT, WM_CREATE, 0, 0);
    plat.Send(TGT_MAIN_CLIENT, WM_SIZE, 0, 1100 | (600 << 16));
    EXPECT_EQ(MainWindowLayout().decoder.w, 960);
    // The hook is called without a new WM_SIZE, so the size sent before is used again. The page
    // stays 960 wide, now as 2 * 480, which is why the step has to be checked as well.
    Sink().layout.relayout(80);
    // 1074 x 531 available: 960 x 480 is the widest 80-column step that fits.
    EXPECT_EQ(MainWindowLayout().decoder.w, 960);
    EXPECT_EQ(MainWindowLayout().step, 5);
    Sink().layout.relayout(40);
    EXPECT_EQ(MainWindowLayout().step, 8);
    ResetDecoderSink();
    SetPlatform(nullptr);
}

TEST(MainWindow, AnEntryChosenInTheComboboxIsRunOnceItsTextIsSet)
{
    HeadlessPlatform plat;
    SetPlatform(&plat);
    plat.RegisterTarget(TGT_MAIN_CLIENT, MainClientProc);
    for (const char* name : {"Bahn", "Wetter"}) plat.ComboInsert(TGT_COMBOBOX, name);
    plat.ComboSelect(TGT_COMBOBOX, 1);
    // The low half names the control and the high half the notification.
    plat.Send(TGT_MAIN_CLIENT, WM_CONTROL, kComboboxWindowId | (1 << 16), 0);
    ASSERT_EQ(plat.queue_.size(), 1u) << "the choice is run after the notification";
    EXPECT_EQ(plat.queue_[0].msg, static_cast<uint32_t>(WM_CONTROL));
    EXPECT_EQ(plat.queue_[0].p1 >> 16, 0x2001);
    // The text is emptied between the notification and the queued message, so "Wetter" can only
    // come from the handling of the latter.
    plat.combos[TGT_COMBOBOX].text.clear();
    plat.PumpMessages();
    EXPECT_EQ(plat.combos[TGT_COMBOBOX].text, "Wetter");
    EXPECT_EQ(plat.focus, TGT_MAIN_CLIENT);
    EXPECT_TRUE(plat.queue_.empty());
    SetPlatform(nullptr);
}

}  // namespace
}  // namespace kvd
