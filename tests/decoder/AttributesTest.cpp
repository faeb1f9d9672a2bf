/*
 * Feeds CEPT bytes to the decoder and checks the colours, sizes, flashing and marks they leave in
 * the cells of the page. In serial mode an attribute code takes a position and acts along the row
 * from there; after kParallel, codes take no position and the characters that follow carry the
 * attributes. Positions after US are 0x40 plus the row and the column counted from 1, while the
 * checks count from 0, so US 0x42 0x41 is row 1, column 0. Damage gathers until TakeDamage fetches
 * it, so a test empties it before the step it measures.
 */
#include "decoder/CeptCodes.h"
#include "tests/decoder/DecoderTestSupport.h"

#include "decoder/Colours.h"
#include "decoder/PageDamage.h"
#include "decoder/PageDump.h"

namespace kvd {
namespace {

using Attributes = DecoderTest;

using namespace cept;
const std::vector<uint8_t> kParallel = {ESC, 0x22, 0x41};

int Fg(int row, int column) { return CellForeground(CellAt(row, column)); }
int Bg(int row, int column) { return CellBackground(CellAt(row, column)); }

TEST_F(Attributes, SerialColourRunsToTheNextPositionOfTheSameKind)
{
    // The letters fill columns 0 to 2, the red code stands at column 3, and its colour runs on
    // under B and C to the end of the row.
    Feed(Bytes({Str("xyA"), {0x81}, Str("BC")}));
    EXPECT_EQ(Fg(0, 2), 7);
    for (int column : {3, 4, 5, 39}) EXPECT_EQ(Fg(0, column), 1) << column;
    EXPECT_EQ(CellCode(CellAt(0, 3)), 0x20) << "the code's position shows a space";
    // A serial code acts once the byte after it has come.
    Feed({US, 0x41, 0x42, 0x82, 0x0D});
    EXPECT_EQ(Fg(0, 1), 2);
    EXPECT_EQ(Fg(0, 2), 2);
    EXPECT_EQ(Fg(0, 3), 1) << "the red code's position stops the green run";
    EXPECT_EQ(Fg(0, 39), 1);
    EXPECT_TRUE(MarkAt(0, 3) & kMarkForeground);
}

TEST_F(Attributes, SerialColourPassesOverProtectedCellsOutsideAServiceBreak)
{
    Feed(Bytes({{US, 0x42, 0x41}, Str("abc"), {CSI, 0x31, 0x50}}));
    // Throws away the damage from writing and protecting the row, so that the check below sees
    // only what the red code causes.
    TakeDamage(decoder);
    Feed(Bytes({{US, 0x42, 0x41, 0x81}, Str("x")}));
    EXPECT_EQ(Fg(1, 0), 7);
    EXPECT_EQ(Fg(1, 39), 7);
    EXPECT_FALSE(TakeDamage(decoder).cells[1][39]) << "a cell passed over is not drawn again";
    EXPECT_EQ(PageTextRow(1).substr(0, 3), "abc");
    // The service break addresses the same row by its 0x42, and there the protection does not
    // hold: the same red code now colours the row and marks it for drawing.
    Feed({US, 0x2F, 0x40, 0x42, 0x81, 0x0D});
    EXPECT_EQ(Fg(1, 1), 1) << "a service break writes into the protected row";
    EXPECT_EQ(Fg(1, 39), 1);
    EXPECT_TRUE(TakeDamage(decoder).cells[1][39]);
}

TEST_F(Attributes, SerialCodeFollowedByApbKeepsTheCursor)
{
    // The code takes column 2 and moves the cursor to 3, and APB steps back to 2. The run must
    // still begin at the code's own column.
    Feed(Bytes({Str("AB"), {0x81, APB}}));
    EXPECT_EQ(CursorColumn(), 2);
    EXPECT_EQ(Fg(0, 1), 7);
    EXPECT_EQ(Fg(0, 2), 1);
}

TEST_F(Attributes, SerialBackgroundAndConcealRunsUseTheirOwnMarks)
{
    // Columns: yellow 0, new background 1, a and b 2 and 3, conceal 4, c 5, black background 6.
    // The conceal code does not end the background run, as column 4 shows both.
    Feed(Bytes({{0x83, 0x9D}, Str("ab"), {0x98}, Str("c"), {0x9C, 0x0D}}));
    EXPECT_EQ(Bg(0, 1), 3) << "new background takes the foreground of its cell";
    EXPECT_EQ(Bg(0, 4), 3);
    EXPECT_TRUE(CellAt(0, 4).w2 & kW2Concealed);
    EXPECT_FALSE(CellAt(0, 3).w2 & kW2Concealed);
    EXPECT_EQ(Bg(0, 6), 0) << "black background from its position on";
    EXPECT_EQ(Bg(0, 39), 0);
}

TEST_F(Attributes, MosaicColourSwitchesGlAndAnAlphaColourBringsItBack)
{
    // The second mosaic colour must not save again: GL is already the mosaic set by then, and the
    // saved 1 would be lost.
    Feed({0x0E, 0x91, 0x92});
    EXPECT_EQ(+Screen().gl, SET_SERIAL_MOSAIC);
    EXPECT_EQ(+Screen().mosaicSavedGL, 1);
    Feed({0x81, 0x0D});
    EXPECT_EQ(+Screen().gl, 1);
    EXPECT_EQ(+Screen().mosaicSavedGL, kNoSavedGl);
}

TEST_F(Attributes, HeldMosaicFillsTheAttributePositions)
{
    // Columns: mosaic colour 0, x 1, hold 2, alpha colour 3, y 4, release 5, alpha colour 6. While
    // hold is on, a code's position repeats the last mosaic and not a space.
    Feed(Bytes({{0x92}, Str("x"), {0x9E, 0x81}, Str("y"), {0x9F, 0x82}}));
    EXPECT_EQ(CellCode(CellAt(0, 1)), 'x');
    EXPECT_EQ(CellSet(CellAt(0, 1)), SET_MOSAIC);
    EXPECT_EQ(CellCode(CellAt(0, 2)), 'x') << "HMS position";
    EXPECT_EQ(CellCode(CellAt(0, 3)), 'x') << "ARD position";
    EXPECT_EQ(CellSet(CellAt(0, 4)), SET_PRIMARY) << "ARD gave GL back";
    EXPECT_EQ(CellCode(CellAt(0, 6)), 0x20) << "after RMS a space";
}

TEST_F(Attributes, ParallelColoursComeFromTheColourTableNumber)
{
    // Table 2 begins at entry 2 * 8 = 16, so black gives 16, yellow 16 + 3 = 19 and red 17. Entry
    // 8 stands for transparent and does not shift with the table.
    Feed(Bytes({kParallel, {CSI, 0x32, 0x40, 0x90, 0x83}, Str("A"), {0x9E, 0x81}, Str("B")}));
    EXPECT_EQ(Bg(0, 0), 16);
    EXPECT_EQ(Fg(0, 0), 19);
    EXPECT_EQ(Bg(0, 1), 8) << "transparent background";
    EXPECT_EQ(Fg(0, 1), 17);
    EXPECT_EQ(CursorColumn(), 2) << "parallel codes take no position";
}

TEST_F(Attributes, ParallelCharactersCarryTheCurrentAttributes)
{
    // The second group switches off, one by one, what the first switched on, so B must carry none
    // of it.
    Feed(Bytes({kParallel, {0x9A, 0x9D, 0x8B, 0x98}, Str("A"), {0x99, 0x9C, 0x8A, 0x9F}, Str("B")}));
    const ScreenCell& a = CellAt(0, 0);
    EXPECT_TRUE(a.w1 & kW1Underline);
    EXPECT_TRUE(a.w1 & kW1Inverted);
    EXPECT_TRUE(a.w2 & kW2Box);
    EXPECT_TRUE(a.w2 & kW2Concealed);
    const ScreenCell& b = CellAt(0, 1);
    EXPECT_FALSE(b.w1 & (kW1Underline | kW1Inverted));
    EXPECT_FALSE(b.w2 & (kW2Box | kW2Concealed));
    // Parallel attributes live in the character's own cell, so no mark is left to stop a serial
    // run.
    EXPECT_EQ(MarkAt(0, 0), 0u);
}

TEST_F(Attributes, ParallelDoubleSizeCoversThreeNeighboursAndTakesTwoColumns)
{
    // The cursor is at row 5, column 4. The character grows upwards and to the right: it stands at
    // row 4 and covers its right neighbour and the two cells below, and the cursor moves on by two
    // to column 6.
    Feed(Bytes({kParallel, {US, 0x46, 0x45, 0x8F}, Str("A")}));
    const ScreenCell& upper = CellAt(4, 4);
    EXPECT_EQ(CellCode(upper), 'A') << "the character stands in the row above the cursor";
    EXPECT_EQ(CellSizeOf(upper), SIZE_DOUBLE_SIZE);
    EXPECT_TRUE(CellCovered(CellAt(4, 5)));
    EXPECT_TRUE(CellCovered(CellAt(5, 4)));
    EXPECT_TRUE(CellCovered(CellAt(5, 5)));
    EXPECT_FALSE(CellCovered(CellAt(4, 6)));
    EXPECT_EQ(CursorColumn(), 6);
    // A character written over a covered cell stays covered.
    Feed(Bytes({{US, 0x46, 0x45, 0x8C}, Str("B")}));
    EXPECT_TRUE(CellCovered(CellAt(5, 4)));
    // Normal size where the enlarged character stands releases what it covered.
    Feed(Bytes({{US, 0x45, 0x45, 0x8C}, Str("C")}));
    EXPECT_FALSE(CellCovered(CellAt(5, 5)));
    EXPECT_FALSE(CellCovered(CellAt(4, 5)));
}

TEST_F(Attributes, DoubleHeightOnTheFirstRowIsWrittenInNormalSize)
{
    // Double height needs the row above, and row 0 has none. The current size falls back too, so B
    // also comes out normal.
    Feed(Bytes({kParallel, {0x8D}, Str("AB")}));
    EXPECT_EQ(CellSizeOf(CellAt(0, 0)), SIZE_NORMAL);
    EXPECT_EQ(CellSizeOf(CellAt(0, 1)), SIZE_NORMAL);
    EXPECT_FALSE(CellCovered(CellAt(1, 0)));
    EXPECT_EQ(+Screen().parSize, SIZE_NORMAL);
}

TEST_F(Attributes, SerialDoubleWidthStopsOneBeforeTheLastColumn)
{
    // An enlarged character needs a column to its right, which column 39 does not have.
    Feed({US, 0x42, 0x41, 0x8E, 0x0D});
    EXPECT_EQ(CellSizeOf(CellAt(1, 0)), SIZE_DOUBLE_WIDTH);
    EXPECT_EQ(CellSizeOf(CellAt(1, 38)), SIZE_DOUBLE_WIDTH);
    EXPECT_EQ(CellSizeOf(CellAt(1, 39)), SIZE_NORMAL);
}

TEST_F(Attributes, FullRowAndFullScreenAttributes)
{
    // With table 1 chosen, black becomes entry 8; after the return to table 0, 0x53 gives 3. The
    // sequences with 0x21 act on the cursor's row, those with 0x20 on the whole screen, which also
    // replaces the row colour set before.
    Feed({CSI, 0x31, 0x40, US, 0x43, 0x41, ESC, 0x23, 0x21, 0x50});
    EXPECT_EQ(+Screen().rowColour[2], 8);
    EXPECT_EQ(Bg(2, 17), 8);
    Feed({CSI, 0x30, 0x40, ESC, 0x23, 0x21, 0x53});
    EXPECT_EQ(+Screen().rowColour[2], 3);
    Feed({ESC, 0x23, 0x21, 0x44, ESC, 0x23, 0x21, 0x5A});
    EXPECT_EQ(Fg(2, 30), 4);
    EXPECT_TRUE(CellAt(2, 30).w1 & kW1Underline);
    Feed({ESC, 0x23, 0x20, 0x54});
    EXPECT_EQ(+Screen().fullScreenColour, 4);
    EXPECT_EQ(+Screen().rowColour[2], 4);
    ASSERT_FALSE(Log().backgrounds.empty());
    EXPECT_EQ(Log().backgrounds.back(), 4);
    Feed({CSI, 0x33, 0x40, ESC, 0x23, 0x20, 0x5F});
    EXPECT_LT(+Screen().fullScreenColour, kColourEntries) << "no index past the colour table";
}

TEST_F(Attributes, FullRowColourShowsOnlyWhereCellsHaveNoBackgroundOfTheirOwn)
{
    // A form: a white input field is painted, then the row gets its colour, then the label.
    Feed(Bytes(
        {kParallel, {US, 0x45, 0x4B, 0x97}, Str("     "), {US, 0x45, 0x41, ESC, 0x23, 0x21, 0x54}, Str("Name:")}));
    EXPECT_EQ(+Screen().rowColour[4], 4);
    for (int column : {0, 4, 9, 16, 39}) EXPECT_EQ(Bg(4, column), 8) << column;
    for (int column = 10; column < 15; ++column) EXPECT_EQ(Bg(4, column), 7) << "the field stays white";
}

TEST_F(Attributes, FullRowColourRedrawsOnlyTheCellsItShowsThrough)
{
    // Cells of a background of their own at an even and an odd column, a single one, and the last.
    Feed(Bytes({kParallel,
                {US, 0x45, 0x43, 0x97},
                Str("  "),
                {US, 0x45, 0x48, 0x97},
                Str(" "),
                {US, 0x45, 0x68, 0x97},
                Str(" ")}));
    // Without this the damage from writing the four cells would still be there, and they would
    // seem to be redrawn by the row colour.
    TakeDamage(decoder);
    Feed({US, 0x45, 0x41, ESC, 0x23, 0x21, 0x54});
    const PageDamage damage = TakeDamage(decoder);
    for (int column = 0; column < 40; ++column) {
        const bool own = column == 2 || column == 3 || column == 7 || column == 39;
        EXPECT_EQ(damage.cells[4][size_t(column)], !own) << column;
    }
}

TEST_F(Attributes, ColourDefinitionStoresFourBitComponents)
{
    // The digits 0x31 0x30 name entry 10, and two bytes follow for each colour. In 0x60 0x40 only
    // the top bit of red is set, so red is 8 of 15 and is stored as 8 * 16 + 15 = 143, while 0
    // stays 0.
    Feed({US, 0x26, 0x20, US, 0x26, 0x31, 0x30, 0x40, 0x40, 0x7F, 0x7F, 0x60, 0x40, US});
    struct Case {
        int index;
        Rgb colour;
    };
    for (const Case& c : {Case{10, {0, 0, 0}}, Case{11, {255, 255, 255}}, Case{12, {143, 0, 0}}}) {
        const Rgb got = ColourEntry(c.index);
        EXPECT_EQ(got.red, c.colour.red) << c.index;
        EXPECT_EQ(got.green, c.colour.green) << c.index;
        EXPECT_EQ(got.blue, c.colour.blue) << c.index;
    }
    EXPECT_EQ(ColourEntry(13).red, 127) << "the unit ended at the US";
    EXPECT_EQ(Log().colourTables, 3);
}

TEST_F(Attributes, ColourChangeRedrawsOnlyTheCellsThatUseIt)
{
    // Table 1 and yellow make entry 8 + 3 = 11, the one redefined below.
    Feed(Bytes({kParallel, {CSI, 0x31, 0x40, 0x83}, Str("A")}));
    TakeDamage();
    Feed({US, 0x26, 0x20, US, 0x26, 0x31, 0x31, 0x7F, 0x7F, 0x0D});
    const PageDamage damage = TakeDamage();
    EXPECT_TRUE(damage.cells[0][0]);
    EXPECT_FALSE(damage.cells[0][1]);
    Feed({US, 0x26, 0x21, 0x20});
    EXPECT_EQ(ColourEntry(11).red, 127) << "reset to the defaults";
}

TEST_F(Attributes, DclutUnitSetsTheFourDrcsColours)
{
    // 0x31 starts at entry 1, so entry 0 keeps its 0; 0x45, 0x46 and 0x47 give 5, 6 and 7, and the
    // 0x2A between them sets no entry.
    Feed({US, 0x26, 0x20, 0x22, 0x20, 0x35, 0x40, US, 0x26, 0x31, 0x45, 0x2A, 0x46, 0x47, 0x48});
    const DecoderScreen& s = Screen();
    EXPECT_EQ(+s.dclut[0], 0);
    EXPECT_EQ(+s.dclut[1], 5);
    EXPECT_EQ(+s.dclut[2], 6);
    EXPECT_EQ(+s.dclut[3], 7);
    EXPECT_EQ(Log().dcluts, 1);
    EXPECT_EQ(CellCode(CellAt(0, 0)), 0x20) << "the byte after the last entry is skipped";
}

TEST_F(Attributes, FlashIsStoredInTheCells)
{
    // With 0x35 the phase rises by one with each character, so C, D and E get 1, 2 and 3.
    Feed(Bytes({kParallel, {0x88}, Str("A"), {0x89}, Str("B"), {CSI, 0x35, 0x41}, Str("CDE")}));
    EXPECT_EQ(GetField(CellAt(0, 0).w2, kW2FlashMode), 1u);
    EXPECT_EQ(GetField(CellAt(0, 1).w2, kW2FlashMode), 0u);
    EXPECT_EQ(GetField(CellAt(0, 2).w2, kW2FlashPhase), 1u);
    EXPECT_EQ(GetField(CellAt(0, 3).w2, kW2FlashPhase), 2u);
    EXPECT_EQ(GetField(CellAt(0, 4).w2, kW2FlashPhase), 3u);
    FreshDecoder();
    // A fresh decoder is in serial mode, so the code takes one position. With 0x36 the phases fall
    // along the row and begin again at 3 after 1.
    Feed({US, 0x42, 0x41, CSI, 0x36, 0x41});
    EXPECT_EQ(GetField(CellAt(1, 0).w2, kW2FlashPhase), 3u);
    EXPECT_EQ(GetField(CellAt(1, 2).w2, kW2FlashPhase), 1u);
    EXPECT_EQ(GetField(CellAt(1, 3).w2, kW2FlashPhase), 3u);
    EXPECT_EQ(CursorColumn(), 1);
}

TEST_F(Attributes, SwitchingToParallelRestoresTheSavedContext)
{
    Feed({US, 0x2F, 0x42, ESC, 0x22, 0x40});
    // Set directly, to differ from the value the reset saved; only then does the 0 below prove
    // that the saved context came back.
    Screen().implicitScrollOff = 1;
    Feed({ESC, 0x22, 0x41});
    EXPECT_EQ(+Screen().parallelMode, 1);
    EXPECT_EQ(+Screen().implicitScrollOff, 0) << "restored from the context saved by the reset";
}

}  // namespace
}  // namespace kvd
