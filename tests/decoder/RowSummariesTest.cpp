// The summaries the decoder keeps of each row hold everything its cells hold, whatever wrote them:
// a colour change or a redefined character that missed a row would leave the window unlike the page.
#include "tests/decoder/DecoderTestSupport.h"
#include "tests/support/ByteWords.h"
#include "tests/support/HistoricPages.h"

#include <string>

#include "decoder/RowSummaries.h"

namespace kvd {
namespace {

using RowSummariesTest = DecoderTest;

// "" when every cell of the page lies within its row's summaries, else the first that does not.
std::string FirstCellOutsideItsSummary(const Decoder& d)
{
    const RowSummaries& r = d.rows;
    for (int row = 0; row < kPageRows; ++row) {
        for (int column = 0; column < kPageColumns; ++column) {
            const ScreenCell& cell = CellAt(d, row, column);
            const std::string at = "cell " + std::to_string(row) + "," + std::to_string(column) + ": ";
            if (!(r.colours[size_t(row)] >> CellForeground(cell) & 1))
                return at + "foreground " + std::to_string(CellForeground(cell));
            if (!(r.colours[size_t(row)] >> CellBackground(cell) & 1))
                return at + "background " + std::to_string(CellBackground(cell));
            if (CellSet(cell) == SET_DRCS && !(r.drcs >> row & 1)) return at + "DRCS character";
            if (CellSizeOf(cell) != SIZE_NORMAL && !(r.sized >> row & 1)) return at + "size";
            if (CellCovered(cell) && !(r.covered >> row & 1)) return at + "covered";
            if (CellProtected(cell) && !(r.protectedCells >> row & 1)) return at + "protected";
        }
    }
    return "";
}

// Feeds a stream in chunks and returns the first chunk end after which a cell lay outside its
// row's summaries, or "".
std::string FirstFaultInChunks(Decoder& d, const std::vector<uint8_t>& stream, size_t chunk)
{
    FreshDecoder();
    for (size_t at = 0; at < stream.size(); at += chunk) {
        DecoderFeed(d, stream.data() + at, std::min(chunk, stream.size() - at), FRAME_OUTSIDE);
        const std::string fault = FirstCellOutsideItsSummary(d);
        if (!fault.empty()) return "after byte " + std::to_string(std::min(at + chunk, stream.size())) + ": " + fault;
    }
    return "";
}

TEST_F(RowSummariesTest, HoldWhatTheCellsOfTheHistoricPagesHold)
{
    const auto files = test::HistoricPageFiles();
    if (files.empty()) GTEST_SKIP() << "no historic pages at " << KVD_PAGES_DIR;
    for (const auto& file : files) EXPECT_EQ(FirstFaultInChunks(decoder, ReadFileBytes(file.string()), 29), "") << file;
}

// The writers the historic pages use seldom or never.
TEST_F(RowSummariesTest, HoldWhatTheRarerWritersLeave)
{
    const char* const streams[] = {
        // Full-row colours and sizes, over cells covered by a double-size character.
        R"(US 42 41 9F "AB" US 43 41 9C "cd" US 42 41 ESC 23 21 43 US 43 41 ESC 23 21 4D ESC 23 21 55)",
        // Serial colours, a new background and clearing to the end of the row in both modes.
        R"(US 45 41 82 "ab" 95 NBD "cd" US 45 43 CAN ESC 22 41 CSI 31 40 83 "x" US 45 41 CAN)",
        // A scrolling area with tall characters moved through it in both directions.
        R"(CSI "2;6U" CSI "2;6U" US 43 41 8D 84 "hoch" APD APD APD APD APD "x" CSI "0`" CSI "1`" CSI "0`")",
        // Protected rows moved by scrolling both ways, one of them unprotected at its new place.
        R"(CSI "2;6U" US 43 41 CSI "1P" US 45 41 CSI "1P" CSI "0`" US 44 41 CSI "1Q" CSI "1`" CSI "1`")",
        // DRCS written through G0, serially and in parallel, then moved by scrolling.
        R"(US 23 20 28 20 40 46 42 US 23 21 30 7F 7F US 41 41 ESC 28 20 40 21 21 ESC 22 41 21 US 58 41 APD)",
    };
    for (const char* words : streams) EXPECT_EQ(FirstFaultInChunks(decoder, Str(test::Cept(words)), 3), "") << words;
    const std::vector<uint8_t> ansi =
        Str("\x1f\x2f\x42"
            "CEPT\x1b[2J\x1b[31;44mrot\x1b[5;3H\x1b[33;42mx\x1b[1K"
            "\x1b[3;1H\x1b[2K\x1b[L\x1b[M\x1b[24;1H\r\nweiter\x1b[1J");
    EXPECT_EQ(FirstFaultInChunks(decoder, ansi, 2), "") << "ANSI";
}

}  // namespace
}  // namespace kvd
