// A run of characters, and a repeated one, written in one sweep (enlarged and flashing ones too)
// leave the page exactly as the same characters written one by one: cells, marks, changed
// columns, damage, cursor and the last character; the rows' summaries hold at least what they
// hold after the one-by-one writes.
#include "tests/decoder/DecoderTestSupport.h"

#include "decoder/CharacterSets.h"
#include "decoder/PageDump.h"
#include "decoder/PlainRun.h"
#include "tests/support/ByteWords.h"
#include "tests/support/DecoderScript.h"

namespace kvd {
namespace {

// Rows of the table below fill these fields by position and may stop after repeat, which leaves
// protectedRow at -1. A new field therefore belongs at the end, with a default.
struct RunCase {
    const char* what;
    const char* setup;      // fed before the run
    // Its length is taken with strlen, so a run cannot contain a zero byte. With repeat set, only
    // the first character is used.
    const char* run;        // the characters of the run
    int repeat;             // > 0: the first character of run, this often
    // Counted from zero, while the setups address rows from 41: row 1 is the one that US 42
    // reaches. -1 protects nothing.
    int protectedRow = -1;  // cells from column 5 to 8 of this row are made protected
};

// Start columns are chosen to hit the row end exactly. US 41 5E is row 0, column 5E - 41 = 29, so
// 11 characters fill the 40-column row, 16 carry five over, and 90 repetitions take 11 + 40 + 39
// and end in the third row. Literals with bytes such as \xA1 are split because a hex escape would
// swallow a following B or C as another digit.
const RunCase kCases[] = {
    {"parallel text through the row end", "ESC 22 41 81 US 41 5E", "abcdefghijklmnop", 0},
    {"parallel text ending in the last column", "ESC 22 41 81 US 41 5E", "abcdefghijk", 0},
    {"parallel text at the row end without wrap", "ESC 22 41 US 2D 41 71 US 41 5E", "abcdefghijklmnop", 0},
    {"a parallel character in the first column", "ESC 22 41 US 41 41", "a", 0},
    {"parallel GR bytes", "ESC 22 41 ESC 7D US 43 41",
     "A"
     "\xA1"
     "B"
     "\xB0\xE1\xFF"
     "C",
     0},
    {"parallel colours change against the left neighbour", "ESC 22 41 US 41 41 \"xx\" 82 US 41 41", "abc", 0},
    {"parallel run over the marks of serial attributes", "US 41 41 81 82 83 84 85 86 87 81 82 83 ESC 22 41 US 41 41",
     "abcdefg", 0},
    {"parallel run ending over flashing cells", "US 41 41 \"ab\" 88 \"cd\" ESC 22 41 US 41 41", "abc", 0},
    {"parallel run over protected cells", "ESC 22 41 US 42 43", "abcdefghijkl", 0, 1},
    {"parallel run ending over protected cells", "ESC 22 41 US 42 42", "abcdef", 0, 1},
    {"run over a protected row in a service break", "US 45 41 CSI 31 50 US 2F 40 45", "abcdefghij", 0},
    {"parallel run over cells covered by double height", "ESC 22 41 US 44 43 DBH \"XYZ\" NSZ US 44 41", "abcdefgh", 0},
    {"parallel run over double-height cells", "ESC 22 41 US 44 43 DBH \"XYZ\" NSZ US 43 41", "abcdefgh", 0},
    {"parallel run over double-width cells", "ESC 22 41 US 42 43 DBW \"XY\" NSZ US 42 41", "abcdefgh", 0},
    {"serial text through the row end", "US 41 5E 81 \"a\"", "abcdefghijklmnop", 0},
    {"serial mosaic run", "US 41 41 91 \"!\"", "!#%&", 0},
    {"serial mosaic through the row end", "US 41 5E 91 \"!\"", "!#%&'()*+,-./01\x7F", 0},
    {"serial run over protected cells", "US 42 43", "abcdefghijkl", 0, 1},
    {"serial run over double-width cells", "US 42 43 DBW US 42 41", "abcdefghijkl", 0},
    {"parallel repetition through the row end", "ESC 22 41 US 41 5E", "x", 20},
    {"parallel repetition over whole rows", "ESC 22 41 US 41 5E", "x", 90},
    {"serial repetition ending in the last column", "US 41 5E 81", "y", 11},
    {"parallel repetition over protected cells", "ESC 22 41 US 42 41", "x", 12, 1},
    {"parallel repetition over double-height cells", "ESC 22 41 US 44 43 DBH \"XYZ\" NSZ US 43 41", "x", 9},
    {"serial repetition over double-width cells", "US 42 43 DBW US 42 41", "x", 12},
    {"serial mosaic repetition through the row end", "US 41 5E 91 \"!\"", "#", 20},
    {"double height through the row end", "ESC 22 41 US 45 5C DBH", "abcdefghijklmnop", 0},
    {"double width through the row end", "ESC 22 41 US 45 5C DBW", "abcdefghijklmnop", 0},
    {"double size through the row end without wrap", "ESC 22 41 US 2D 41 71 US 45 5C DBS", "abcdefghijklmnop", 0},
    {"double size over cells of other sizes", "ESC 22 41 US 44 43 DBH \"XYZ\" DBW \"UV\" US 44 41 DBS", "abc", 0},
    {"double height over cells it covered before", "ESC 22 41 US 44 41 DBH \"XYZ\" US 44 41 DBH", "abcdefgh", 0},
    {"double width over covered cells", "ESC 22 41 US 44 43 DBS \"XY\" US 43 41 DBW", "abcdefgh", 0},
    {"double height into cells covered from above", "ESC 22 41 US 43 43 DBH \"XYZ\" US 44 41 DBH", "abcdefgh", 0},
    {"flashing text over covered cells", "ESC 22 41 US 44 43 DBH \"XYZ\" NSZ US 44 41 FSH", "abcdefgh", 0},
    {"double size repetition over covered cells", "ESC 22 41 US 44 43 DBH \"XYZ\" NSZ US 45 41 DBS", "x", 6},
    {"double height in the first row", "ESC 22 41 US 41 41 DBH", "abcdefgh", 0},
    {"double height at the top of the scrolling area", "CSI 32 3B 32 32 55 ESC 22 41 US 42 41 DBH", "abcdefgh", 0},
    {"double height below protected cells", "ESC 22 41 US 43 43 DBH", "abcdefghij", 0, 1},
    {"double height over protected cells", "ESC 22 41 US 42 43 DBH", "abcdefghij", 0, 1},
    {"flashing text through the row end", "ESC 22 41 US 41 5C FSH", "abcdefghijklmnop", 0},
    {"inverted flash with incremental phases", "ESC 22 41 US 41 41 IPO CSI 30 41 CSI 35 41", "abcdefgh", 0},
    {"flashing double height with decremental phases", "ESC 22 41 US 45 41 DBH CSI 36 41", "abcdefgh", 0},
    {"double size repetition through the row end", "ESC 22 41 US 45 5A DBS", "x", 20},
    {"double height repetition over double-width cells", "ESC 22 41 US 44 43 DBW \"XY\" US 44 41 DBH", "x", 9},
};

// Where two page images first differ, or -1.
long FirstDifference(const DecoderScreen& a, const DecoderScreen& b)
{
    // Every byte of the image counts, so a difference in any field shows up, not just one in the
    // cells. The result is a byte offset into DecoderScreen, not a cell number.
    const auto* pa = reinterpret_cast<const uint8_t*>(&a);
    const auto* pb = reinterpret_cast<const uint8_t*>(&b);
    for (size_t i = 0; i < sizeof a; ++i)
        if (pa[i] != pb[i]) return long(i);
    return -1;
}

// Both decoders of a case go through here, so they start the run from the same state. Only setup
// and protectedRow are read.
void Prepare(Decoder& d, const RunCase& c)
{
    test::MakeFresh(d);
    const std::string setup = test::Cept(c.setup);
    DecoderFeed(d, reinterpret_cast<const uint8_t*>(setup.data()), setup.size(), FRAME_OUTSIDE);
    // The flag is set directly in the cells after the setup was fed, so the setup's own writes
    // meet unprotected cells and only the run meets protected ones.
    if (c.protectedRow >= 0)
        for (int column = 5; column <= 8; ++column)
            SetW1Flag(d.screen.cells[c.protectedRow][column], kW1Protected, true);
}

using CharacterRuns = DecoderTest;

// Each case writes the same characters twice, by the sweep into the fixture's decoder and by
// WriteChar into a second one, then compares the two. The checks are EXPECTs, so one failing case
// does not hide the later ones; the trace names the case.
TEST_F(CharacterRuns, ASweepWritesAsCharactersOneByOne)
{
    for (const RunCase& c : kCases) {
        SCOPED_TRACE(c.what);
        Decoder oneByOne;
        Prepare(decoder, c);
        Prepare(oneByOne, c);
        const auto* run = reinterpret_cast<const uint8_t*>(c.run);
        // A repetition may be longer than the string: "x" with repeat 20 has one character to read
        // but 20 to write.
        const size_t count = c.repeat ? size_t(c.repeat) : std::strlen(c.run);
        // Read after Prepare, because the setup's attributes, sizes and serial or parallel mode
        // decide which way of writing fits the run.
        const RunMode mode = RunModeOf(decoder);
        // General runs have a function of their own. Its last argument is the step through run: 0
        // stays on the first byte for a repetition, where 1 would read past the end of a
        // one-character string.
        if (mode == RunMode::General)
            WriteChars(decoder, run, count, c.repeat ? 0 : 1);
        else if (c.repeat)
            WriteRunChars(decoder, mode, count, RepeatedByte{run[0]});
        else
            WriteRunChars(decoder, mode, count, RunBytes{run});
        {
            // The block keeps UsingDecoder to the one-by-one writes; it has ended before the
            // comparisons start.
            UsingDecoder use(oneByOne);
            for (size_t i = 0; i < count; ++i) WriteChar(oneByOne, c.repeat ? run[0] : run[i], 0);
        }
        EXPECT_EQ(FirstDifference(decoder.screen, oneByOne.screen), -1) << "cells, marks, cursor or the last character";
        EXPECT_EQ(decoder.damage.rows, oneByOne.damage.rows);
        // Dirty columns must be equal, but the colour, size and DRCS summaries may hold too much
        // after a sweep, never too little.
        const RowSummaries &fast = decoder.rows, &slow = oneByOne.rows;
        for (int row = 0; row < kPageRows; ++row) {
            EXPECT_EQ(decoder.damage.cells[row], oneByOne.damage.cells[row]) << "row " << row;
            EXPECT_EQ(fast.dirty[row], slow.dirty[row]) << "row " << row;
            // Or-ing in the slow bits must leave the fast ones unchanged, which holds when slow is
            // a subset. Fast 0110 with slow 0010 passes; slow 1000 would give 1110 and fail.
            EXPECT_EQ(fast.colours[size_t(row)] | slow.colours[size_t(row)], fast.colours[size_t(row)])
                << "row " << row;
        }
        EXPECT_EQ(fast.sized | slow.sized, fast.sized);
        EXPECT_EQ(fast.drcs | slow.drcs, fast.drcs);
    }
}

// The cases reach what they are about: a run into a protected row of a service break is written,
// a wrap is taken or not, and the wrap gives a serial mosaic run its set back.
TEST_F(CharacterRuns, TheCasesReachWhatTheyAreAbout)
{
    // The expected values follow from the columns. Without wrap, 16 characters from column 29
    // leave the last one, p (70), in column 39. In the serial script the attribute takes column
    // 29, ten mosaics fill 30 to 39 and end with 2C, and the other six go to row 1, where 7F lands
    // in column 5 in the primary set instead of becoming a mosaic.
    EXPECT_EQ(test::RunDecoderScript(decoder, R"(
        PUSH US 45 41 CSI 31 50 US 2F 40 45 "abc"
        ?row 4 = "abc"
        RESET
        PUSH ESC 22 41 US 2D 41 71 US 41 5E "abcdefghijklmnop"
        ?cursor 0,39
        ?cell 0,39 code=70
        RESET
        PUSH US 41 5E 91 "!#%&'()*+,-./01" 7F
        ?cursor 1,6
        ?cell 0,39 code=2C set=mosaic
        ?cell 1,5 code=7F set=primary
    )"),
              "");
}

// A picture may be stored with its current byte still to be read again: the next chunk writes it
// before its own run, though it does not lie in that chunk.
TEST_F(CharacterRuns, AByteToBeReadAgainStartsTheRunOfTheNextChunk)
{
    // One setup writes in serial mode, the other in parallel mode, as each has its own way through
    // a run.
    for (const char* setup : {"US 41 41", "ESC 22 41 US 41 41"}) {
        SCOPED_TRACE(setup);
        Prepare(decoder, {"", setup, "", 0});
        // Sets by hand the state a stored picture can carry: A is pending in the image and absent
        // from the chunk fed next.
        decoder.screen.reprocess = 1;
        decoder.screen.currentByte = 'A';
        const uint8_t run[] = {'B', 'C'};
        DecoderFeed(decoder, run, sizeof run, FRAME_OUTSIDE);
        // The blank after ABC and the cursor in column 3 show that A was written once; a lost A
        // would give BC and column 2.
        EXPECT_EQ(PageTextRow(0).substr(0, 4), "ABC ");
        EXPECT_EQ(CursorColumn(), 3);
    }
}

}  // namespace
}  // namespace kvd
