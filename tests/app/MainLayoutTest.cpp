/*
 * Checks the pure layout arithmetic of the main window: a client size goes in, and the step, the
 * font and the rectangles of page, status fields and speedbar come out. The step is the size class
 * of the page. Choosing one starts from the widest that fits and goes down until the height fits
 * too, and step 0 is the fallback when none fits.
 */
#include <gtest/gtest.h>

#include "app/core/MainLayout.h"

namespace kvd {
namespace {

MainLayoutInput Client(int cx, int cy)
{
    MainLayoutInput in{cx, cy, {8, 14}};
    in.comboOwnHeight = 24;
    return in;
}

TEST(MainLayout, ClientOf700By500TakesTheWidestFittingStepThenStepsDownForHeight)
{
    MainLayout l = ComputeMainLayout(Client(700, 500));
    // Available 674 x (500 - 34 - 35 = 431): widths up to 480 fit, 480 x 480
    // is too high, 480 x 336 fits.
    EXPECT_EQ(l.step, 4);
    EXPECT_EQ(l.font, 19);
    // The height left over is 431 - 336 = 95, and integer halving puts 47 of it below the page's
    // y: 33 + 47 = 80.
    EXPECT_EQ(l.decoder, (LayoutRect{110, 33 + (500 - 30 - 1 - 3 - 32 - 3 - 336) / 2, 480, 336}));
}

TEST(MainLayout, StepChoiceTable)
{
    struct Case {
        int w, h;
        bool columns80;
        int step;
    } cases[] = {
        {239, 1000, false, 0}, {240, 240, false, 0}, {320, 1000, false, 2}, {479, 335, false, 0},
        {479, 336, false, 1},  {480, 239, false, 0}, {960, 672, false, 9},  {5000, 5000, false, 9},
        {959, 1000, true, 2},  {1919, 500, true, 6}, {1920, 700, true, 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseLayoutStep(c.w, c.h, c.columns80), c.step) << c.w << "x" << c.h << " " << c.columns80;
}

TEST(MainLayout, NarrowClientCutsTheDecoderWidth)
{
    // 260 - 26 = 234 is less than the 240 of step 0, so the page is cut to 208 instead of
    // overflowing.
    MainLayout l = ComputeMainLayout(Client(260, 500));
    EXPECT_EQ(l.step, 0);
    EXPECT_EQ(l.decoder.w, 260 - 26 - 26);
}

TEST(MainLayout, LowClientCutsTheDecoderHeight)
{
    MainLayout l = ComputeMainLayout(Client(300, 300));
    // 231 is below the 240 that step 0 needs, so the height becomes 216.
    const int available = 300 - 34 - 35;
    EXPECT_EQ(l.step, 0);
    EXPECT_EQ(l.decoder.h, available - 15);
}

TEST(MainLayout, StatusFieldsAndSpeedbarPlaces)
{
    MainLayout l = ComputeMainLayout(Client(700, 500));
    EXPECT_EQ(l.status, (LayoutRect{0, 1, 700, 30}));
    EXPECT_EQ(l.fields[0], (LayoutRect{8, 5, 108, 22}));
    EXPECT_EQ(l.fields[1], (LayoutRect{124, 5, 100, 22}));
    // Field 2 takes what the fixed fields leave, here 308. At a width of 380 the same sum is -12,
    // so the narrow case drops the field.
    EXPECT_EQ(l.fields[2], (LayoutRect{232, 5, 700 - 100 - 124 - 128 - 40, 22}));
    EXPECT_EQ(l.fields[3].x, l.fields[2].x + l.fields[2].w + 8);
    EXPECT_EQ(l.fields[4], (LayoutRect{l.fields[3].x + 84 + 8, 5, 52, 22}));
    EXPECT_EQ(l.speedbar, (LayoutRect{8, 500 - 32, 684, 32}));
    EXPECT_EQ(l.combo, (LayoutRect{16, 468 + 1 + 4 - 112 + 4, 200, 126}));
    EXPECT_EQ(l.buttons[0], (LayoutRect{232, 471, 32, 26}));
    EXPECT_EQ(l.buttons[7].x, 232 + 7 * 40);

    // Too little room for the status line: field 7 follows field 5.
    MainLayout narrow = ComputeMainLayout(Client(380, 500));
    EXPECT_EQ(narrow.fields[2], LayoutRect{});
    EXPECT_EQ(narrow.fields[3].x, narrow.fields[1].x + narrow.fields[1].w + 8);
}

TEST(MainLayout, HiddenBarsLeaveTheirRoomToThePage)
{
    MainLayoutInput in = Client(1000, 560);
    in.statusLineShown = false;
    in.iconBarShown = false;
    // Without the bars only 6 come off the height, 560 - 6 = 554, where both bars together cost
    // 69.
    MainLayout l = ComputeMainLayout(in);
    EXPECT_EQ(l.status, LayoutRect{});
    EXPECT_EQ(l.speedbar, LayoutRect{});
    EXPECT_EQ(l.step, 8);  // 974 x 554: 960 x 480
}

}  // namespace
}  // namespace kvd
