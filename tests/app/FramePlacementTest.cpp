/*
 * Checks how saved position texts become a frame placement on a screen of 1024 by 768. A place
 * fits when x + w and y + h stay within the screen, the edge included; otherwise the default of
 * 640 by 480 at 0,0 comes back, maximised.
 */
#include <gtest/gtest.h>

#include "app/core/FramePlacement.h"

namespace kvd {
namespace {

TEST(FramePlacement, SavedPlaceIsUsedOnlyWhenItFitsTheScreen)
{
    struct Case {
        const char *x, *y, *w, *h;
        FramePlacement expected;
    } cases[] = {
        {"0", "0", "640", "480", {0, 0, 640, 480, true}},  // the default comes up maximised
        {"100", "50", "700", "500", {100, 50, 700, 500, false}},
        {"500", "0", "640", "480", {0, 0, 640, 480, true}},         // too wide for 1024
        {"0", "300", "640", "480", {0, 0, 640, 480, true}},         // too high for 768
        {"384", "288", "640", "480", {384, 288, 640, 480, false}},  // exactly fits
        {"", "x", "640", "480", {0, 0, 640, 480, true}},            // unreadable texts count as 0
    };
    // For example 500 + 640 = 1140 is past 1024 and 300 + 480 = 780 is past 768, while 384 + 640
    // and 288 + 480 meet the edges exactly.
    for (const Case& c : cases) {
        FramePlacement p = ChooseFramePlacement(c.x, c.y, c.w, c.h, 1024, 768);
        EXPECT_EQ(p.x, c.expected.x) << c.x << "," << c.y;
        EXPECT_EQ(p.y, c.expected.y) << c.x << "," << c.y;
        EXPECT_EQ(p.w, c.expected.w) << c.x << "," << c.y;
        EXPECT_EQ(p.h, c.expected.h) << c.x << "," << c.y;
        EXPECT_EQ(p.maximised, c.expected.maximised) << c.x << "," << c.y;
    }
}

}  // namespace
}  // namespace kvd
