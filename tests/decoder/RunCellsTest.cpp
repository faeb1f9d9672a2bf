// Cells written four at a step come out as the two-cell sweep leaves them: the same cells and
// marks, and the same count, wherever in a block or in the last, shorter step a cell of another
// kind stops the run.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "decoder/CellSweep.h"
#include "decoder/PlainRun.h"
#include "decoder/RunCells.h"

namespace kvd {
namespace {

constexpr size_t kCells = 13;

struct Row {
    std::array<ScreenCell, kCells> cells;
    std::array<uint8_t, 4 * kCells> marks;
};

// Cells of varied bits, none under test but the one at stop (if below kCells); marks all set.
Row RowStoppedAt(size_t stop, uint64_t test)
{
    Row row;
    for (size_t i = 0; i < kCells; ++i) {
        const uint64_t words = (0x9E3779B97F4A7C15ull * (i + 1)) & ~test;
        std::memcpy(&row.cells[i], &words, sizeof words);
    }
    if (stop < kCells) row.cells[stop].w1 |= uint32_t(test);
    row.marks.fill(0xA5);
    return row;
}

bool SameRows(const Row& a, const Row& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A plain run's look and a serial run's, with protection in force.
const RunLook kLooks[] = {PlainRunLooks(CellWords(0x07480000, 0x04), kW1Protected).ordinary,
                          SerialRunLooks(0, kW1Protected).ordinary};

TEST(RunCells, BlocksWriteWhatTheTwoCellSweepWrites)
{
    if (!RunCellsInBlocks()) GTEST_SKIP() << "the processor writes no blocks";
    const uint8_t bytes[kCells] = {'a', 0xA1, 'b', 0xFF, 0x20, 0x7F, 0x80, 'c', 0xC1, 'd', 'e', 0xE5, 'f'};
    const uint32_t gl = 0x1000, gr = 0x3000;
    for (const RunLook& look : kLooks)
        for (bool clearMarks : {true, false})
            for (size_t count = 4; count <= kCells; ++count)
                for (size_t stop = 0; stop <= count; ++stop) {
                    SCOPED_TRACE(testing::Message()
                                 << "count " << count << ", stop " << stop << ", marks " << clearMarks);
                    const Row before = RowStoppedAt(stop, look.test);
                    Row blocks = before, pairs = before;
                    uint8_t* const marks = clearMarks ? blocks.marks.data() : nullptr;
                    const auto byteBits = [&](size_t k) { return AddedRunByte(bytes[k], gl, gr); };
                    const size_t expected =
                        clearMarks
                            ? StoreCellsOfKind<true>(pairs.cells.data(), pairs.marks.data(), count, look, byteBits)
                            : StoreCellsOfKind<false>(pairs.cells.data(), nullptr, count, look, byteBits);
                    EXPECT_EQ(StoreRunByteBlocks(blocks.cells.data(), marks, count, look, bytes, gl, gr), expected);
                    EXPECT_TRUE(SameRows(blocks, pairs)) << "run bytes";

                    blocks = before, pairs = before;
                    const auto oneBits = [](size_t) { return 0x1041u; };
                    const size_t repeated =
                        clearMarks
                            ? StoreCellsOfKind<true>(pairs.cells.data(), pairs.marks.data(), count, look, oneBits)
                            : StoreCellsOfKind<false>(pairs.cells.data(), nullptr, count, look, oneBits);
                    EXPECT_EQ(StoreRepeatedBlocks(blocks.cells.data(), marks, count, look, 0x1041u), repeated);
                    EXPECT_TRUE(SameRows(blocks, pairs)) << "repeated byte";
                }
}

}  // namespace
}  // namespace kvd
