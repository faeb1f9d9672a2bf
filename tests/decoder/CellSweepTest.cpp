// Finding the cells of a row whose word 1 holds a value: every count a row part can have, with
// the cells that hold it anywhere among them, gives the columns the cells say one by one.
#include <gtest/gtest.h>

#include <array>

#include "decoder/CellSweep.h"

namespace kvd {
namespace {

constexpr uint32_t kMask = kW1Background | kW1Covered;
constexpr uint32_t kValue = WithField(0, kW1Background, 8);

TEST(CellSweep, CellsWhereW1FindsEachCellThatHoldsTheValue)
{
    std::array<ScreenCell, 64> cells{};
    for (size_t i = 0; i < cells.size(); ++i) {
        // Every third cell holds the value, others may; most differ in the mask's bits or outside them.
        const uint32_t near = i % 2 ? kValue | kW1Covered : WithField(0, kW1Background, uint32_t(i % 31));
        cells[i] = {(i % 3 == 0 ? kValue : near) | kW1Foreground | uint32_t(i), ~0u};
    }
    for (int count = 0; count <= 64; ++count) {
        uint64_t expected = 0;
        for (int i = 0; i < count; ++i)
            if ((cells[size_t(i)].w1 & kMask) == kValue) expected |= uint64_t(1) << i;
        EXPECT_EQ(CellsWhereW1(cells.data(), count, kMask, kValue), expected) << count << " cells";
    }
}

}  // namespace
}  // namespace kvd
