/*
 * Checks how MakeDrcsScaling shares out a cell's pixels among the 12 columns and the 10 or 12 rows
 * of a DRCS pattern.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "decoder/render/DrcsScaling.h"

namespace kvd {
namespace {

TEST(DrcsScaling, SpreadsTheCellOverTheDrcsPixels)
{
    DrcsScaling s = MakeDrcsScaling(8, 14);
    EXPECT_EQ(std::vector<int>(s.columnWidths, s.columnWidths + 12),
              (std::vector<int>{0, 1, 1, 0, 1, 1, 0, 1, 1, 0, 1, 1}));
    EXPECT_EQ(std::vector<int>(s.rowHeights12, s.rowHeights12 + 12),
              (std::vector<int>{1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 2}));
    // Six rows of 1 and four of 2 give the cell height of 14.
    EXPECT_EQ(std::vector<int>(s.rowHeights10, s.rowHeights10 + 10), (std::vector<int>{1, 1, 2, 1, 2, 1, 1, 2, 1, 2}));
    // Whatever the single shares are, they must add up to the exact cell size, or characters would
    // leave gaps or overlap.
    for (int w : {6, 8, 12, 18, 24}) {
        DrcsScaling t = MakeDrcsScaling(w, 21);
        EXPECT_EQ(std::accumulate(t.columnWidths, t.columnWidths + 12, 0), w);
        EXPECT_EQ(std::accumulate(t.rowHeights10, t.rowHeights10 + 10, 0), 21);
    }
}

}  // namespace
}  // namespace kvd
