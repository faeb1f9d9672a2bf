/*
 * Checks the page model from both sides: through the cell, mark and colour accessors, and through
 * the raw bytes of the image they are stored in. SetUp has already started the decoder and emptied
 * the log, so a test sees a blank page of 24 rows and 40 columns until it feeds bytes or writes
 * cells itself. The storage is 80 columns wide whatever is shown, which is why several tests look
 * past the visible edge.
 */
#include "tests/decoder/DecoderTestSupport.h"

#include "decoder/Colours.h"
#include "decoder/PageDamage.h"
#include "decoder/RowSummaries.h"
#include "tests/support/ByteWords.h"

namespace kvd {
namespace {

using PageModel = DecoderTest;

TEST_F(PageModel, StartsWithABlankFortyColumnPageAndTheStandardDesignations)
{
    const DecoderScreen& s = Screen();
    EXPECT_EQ(LastRow(), 23);
    EXPECT_EQ(LastColumn(), 39);
    for (int row = 0; row <= 23; ++row) {
        for (int column = 0; column < kPageColumns; ++column) {
            const ScreenCell& cell = CellAt(row, column);
            ASSERT_EQ(+cell.w1, 0x07080020u) << row << "," << column;
            ASSERT_TRUE(CellDirty(row, column)) << row << "," << column;
            // The second word holds the cell's own place, column in the top byte and row in the
            // next: cell 2,5 has 0x05020000.
            ASSERT_EQ(+cell.w2, uint32_t(column) << 24 | uint32_t(row) << 16);
        }
    }
    EXPECT_EQ(+s.designation[0], SET_PRIMARY);
    EXPECT_EQ(+s.designation[1], SET_MOSAIC);
    EXPECT_EQ(+s.designation[2], SET_SUPPLEMENTARY);
    EXPECT_EQ(+s.designation[3], SET_MOSAIC3);
    EXPECT_EQ(+s.scrollTop, kNoScrollRow);
    EXPECT_EQ(+s.autoWrap, 1);
    EXPECT_EQ(+s.dclut[3], 3);
}

TEST_F(PageModel, FullScreenColourIsTwelveOnlyAfterTheFirstInitialisation)
{
    // The flag is cleared by hand so that the next initialisation counts as the first; the one
    // after it finds the flag set and takes colour 0.
    Work().initialisedBefore = false;
    InitDecoder();
    EXPECT_EQ(+Screen().fullScreenColour, 12);
    EXPECT_EQ(+Screen().rowColour[23], 12);
    ASSERT_EQ(Log().backgrounds.size(), 1u);
    EXPECT_EQ(Log().backgrounds[0], 12);
    InitDecoder();
    EXPECT_EQ(+Screen().fullScreenColour, 0);
    EXPECT_EQ(+Screen().rowColour[0], 0);
}

TEST_F(PageModel, CellsAndMarksLieAtTheirImageOffsets)
{
    CellAt(2, 5).w1 = 0x44332211;
    SetMark(2, 5, 0x000000AA);
    const uint8_t* image = ScreenImage();
    // Cells start at 401 and take 8 bytes each, so two rows of 80 columns are 1280 and five
    // columns 40. The words lie low byte first, hence 0x11 at 1721 and 0x44 at 1724.
    EXPECT_EQ(401 + 1280 + 40, 1721);
    EXPECT_EQ(image[1721], 0x11);
    EXPECT_EQ(image[1724], 0x44);
    // Marks take 4 bytes per cell and 320 per row, so the mark of cell 2,5 is at 17041 + 640 + 20
    // = 17701.
    EXPECT_EQ(image[17041 + 320 * 2 + 4 * 5], 0xAA);
}

TEST_F(PageModel, ColourEntriesAreStoredBlueGreenRed)
{
    SetColourEntry(ActiveDecoder(), 5, {255, 0, 0});
    // Each entry takes four bytes, so entry 5 starts 20 bytes into the table.
    const uint8_t* entry = ScreenImage() + 35236 + 4 * 5;
    EXPECT_EQ(entry[0], 0x00);
    EXPECT_EQ(entry[1], 0x00);
    EXPECT_EQ(entry[2], 0xFF);
    EXPECT_EQ(entry[3], 0x00);
}

TEST_F(PageModel, DefaultColourTableHasHalfBrightEntriesEightToFifteen)
{
    struct Case {
        int index;
        Rgb colour;
    };
    const Case cases[] = {{0, {0, 0, 0}},        {1, {255, 0, 0}},  {7, {255, 255, 255}}, {9, {127, 0, 0}},
                          {15, {127, 127, 127}}, {17, {255, 0, 0}}, {30, {0, 255, 255}}};
    for (const Case& c : cases) {
        const Rgb got = ColourEntry(c.index);
        EXPECT_EQ(got.red, c.colour.red) << c.index;
        EXPECT_EQ(got.green, c.colour.green) << c.index;
        EXPECT_EQ(got.blue, c.colour.blue) << c.index;
    }
}

TEST_F(PageModel, UmlautsThroughSs2NeedNoDesignationFirst)
{
    // runme-1996/page_074 never resets nor designates and writes "für" as f, SS2, diaeresis, u;
    // a switch to 80 columns resets the attributes but must not take the supplementary set away.
    Feed(Bytes({Str("f"), {0x19, 0x48}, Str("ur"), {0x1F, 0x2D, 0x43, 0x1F, 0x42, 0x41, 0x19, 0x48}, Str("u")}));
    EXPECT_EQ(CellCode(CellAt(0, 1)), 'u');
    // The field holds the low bits of the accent's code: 0x48 gives 8.
    EXPECT_EQ(GetField(CellAt(0, 1).w1, kW1Mark), 8u);
    EXPECT_EQ(CellCode(CellAt(0, 2)), 'r');
    EXPECT_EQ(LastColumn(), 79);
    EXPECT_EQ(GetField(CellAt(1, 0).w1, kW1Mark), 8u) << "after the switch to 80 columns";
}

TEST_F(PageModel, CellsBeyondTheShownPageKeepWhatTheyHeld)
{
    CellAt(0, 60).w1 = 0x12345678;
    CellAt(25, 3).w1 = 0x87654321;
    // ABCD runs over the edge to row 1, and APU with two APFs leads back to row 0, column 4. CAN
    // from there must stop at column 39 and leave the value at column 60 alone.
    Feed(Bytes({{0x1F, 0x41, 0x67}, Str("ABCD"), {0x0B, 0x09, 0x09, 0x18}}));
    EXPECT_EQ(+CellAt(0, 60).w1, 0x12345678u);
    Feed({0x0C});
    EXPECT_EQ(+CellAt(25, 3).w1, 0x87654321u);
    EXPECT_EQ(+CellAt(0, 60).w1, 0x07080020u) << "clearing the page blanks all 80 columns";
}

TEST_F(PageModel, ClearScreenSetsTheParallelDefaultsAndBlanksTheCells)
{
    // Leaves the cursor at 4,4 and, with the underline set below, gives the clearing something to
    // undo.
    Feed(Bytes({Str("XYZ"), {0x1F, 0x45, 0x45}}));
    Screen().parUnderline = 1;
    Feed({0x0C});
    const DecoderScreen& s = Screen();
    EXPECT_EQ(+CellAt(0, 1).w1, 0x07080020u) << "blank, its dirty mark handed over as damage";
    EXPECT_TRUE(decoder.damage.cells[0][1]);
    EXPECT_EQ(+s.cursorRow, 0);
    EXPECT_EQ(+s.cursorColumn, 0);
    EXPECT_EQ(+s.parForeground, 7);
    EXPECT_EQ(+s.parBackground, +s.fullScreenColour);
    EXPECT_EQ(+s.parUnderline, 0);
    EXPECT_EQ(+s.flashPhaseSelector, 255);
    EXPECT_EQ(+s.parFlashPhase, 1);
}

// Cells drawn through double height above them need no drawing of their own, however often
// they were marked changed.
TEST_F(PageModel, HandingOverDoubleHeightTakesTheMarksOfTheCellsItCovers)
{
    const std::string text = test::Cept("ESC 22 41 US 45 43 DBH \"XYZ\"");
    Feed(std::vector<uint8_t>(text.begin(), text.end()));
    // Empties the damage and then marks every shown cell as changed, so that whatever
    // DamageDirtyRows leaves out was left out because it is covered.
    decoder.damage = PageDamage{};
    const int last = LastRow(decoder);
    for (int row = 0; row <= last; ++row) decoder.rows.dirty[row] = ShownColumns(decoder);
    DamageDirtyRows(decoder);
    int covered = 0;
    for (int row = 0; row <= last; ++row) {
        for (int column = 0; column <= LastColumn(decoder); ++column) {
            const bool isCovered = CellCovered(CellAt(row, column));
            covered += isCovered;
            EXPECT_EQ(decoder.damage.cells[row][size_t(column)], !isCovered) << row << "," << column;
        }
    }
    // One covered cell for each letter of XYZ; with none, the loop above would never have met the
    // covered case.
    EXPECT_EQ(covered, 3);
}

}  // namespace
}  // namespace kvd
