/*
 * Tests the way from the page model to the pels of the window surface. A test changes cells
 * directly or feeds CEPT bytes, lets the renderer draw, and reads pels back. PutCell marks a cell
 * dirty but draws nothing, so tests that use it call DrawRow or a function that redraws by itself.
 * The later tests compare the surface that damage left behind with a full redraw of the same
 * model. Hooks and display switches are put back at the end of the tests that change them.
 */
#include "tests/render/RenderTestSupport.h"

#include "decoder/CellSize.h"
#include "decoder/RowSummaries.h"
#include "decoder/render/PageRenderer.h"
#include "decoder/render/RenderState.h"
#include "tests/support/ByteWords.h"
#include "tests/support/SurfaceCheck.h"

#include <fstream>
#include <iterator>

namespace kvd {
namespace {

using Renderer = RenderTest;

// The cell's pels in the foreground colour: some, but not all of them for a letter.
int PelsOf(const RenderTest& t, int row, int column, uint32_t rgb)
{
    int n = 0;
    for (int dy = 0; dy < RenderCellHeight(); ++dy)
        for (int dx = 0; dx < RenderCellWidth(); ++dx) n += t.CellPel(row, column, dx, dy) == rgb;
    return n;
}

TEST_F(Renderer, DrawsADirtyCellInItsColoursAndClearsItsDirtyBit)
{
    PutCell(2, 3, 'A', SET_PRIMARY, 1, 4);
    DrawRow(2);
    EXPECT_GT(PelsOf(*this, 2, 3, kRgbRed), 10);
    EXPECT_GT(PelsOf(*this, 2, 3, kRgbBlue), 100);
    // The two counts add up to the cell's 240 pels, so no pel has a third colour.
    EXPECT_EQ(PelsOf(*this, 2, 3, kRgbRed) + PelsOf(*this, 2, 3, kRgbBlue), 12 * 20);
    EXPECT_FALSE(CellDirty(2, 3));
}

// A global, because the hook's lambda captures nothing.
int g_surfaceChanges = 0;

TEST_F(Renderer, EachChunkIsDrawnOnceWhenItEnds)
{
    SetRenderHooks({.surfaceChanged = [] { ++g_surfaceChanges; }});
    g_surfaceChanges = 0;
    // 1F 41 41 moves to the first row and column, and 81 makes the text red. Two rows change in
    // this one chunk, yet the hook may be called just once.
    Feed(Str("\x1f\x41\x41\x81Zeile eins\x1f\x42\x41\x82Zeile zwei"));
    EXPECT_EQ(g_surfaceChanges, 1);
    EXPECT_GT(PelsOf(*this, 0, 1, kRgbRed), 0) << "the first chunk shows before the next arrives";
    EXPECT_GT(PelsOf(*this, 1, 1, kRgbGreen), 0);
    // The literal is split because 'd' is a hex digit: in one piece, the escape \x83 would run on
    // into "drei".
    Feed(
        Str("\x1f\x43\x41\x83"
            "drei"));
    EXPECT_EQ(g_surfaceChanges, 2);
    EXPECT_GT(PelsOf(*this, 2, 1, kRgbYellow), 0);
    SetRenderHooks({});
}

TEST_F(Renderer, OnlyDirtyCellsAreDrawn)
{
    PutCell(4, 0, 0x20, SET_PRIMARY, 7, 2);
    // The model now holds a green cell that is not dirty. If DrawRow painted it all the same, it
    // would turn green instead of staying black.
    ClearDirty(ActiveDecoder(), 4, 0);
    PutCell(4, 1, 0x20, SET_PRIMARY, 7, 3);
    DrawRow(4);
    EXPECT_TRUE(CellIs(4, 0, kRgbBlack));
    EXPECT_TRUE(CellIs(4, 1, kRgbYellow));
}

TEST_F(Renderer, ARowOfFortyDifferentRunsIsDrawnWhole)
{
    // Neighbours differ in background, so no two cells can share a run: 40 columns make 40 runs,
    // the most a row of this width can need.
    for (int column = 0; column <= 39; ++column) PutCell(6, column, 0x20, SET_PRIMARY, 7, 1 + column % 2);
    DrawRow(6);
    for (int column = 0; column <= 39; ++column)
        EXPECT_TRUE(CellIs(6, column, column % 2 ? kRgbGreen : kRgbRed)) << column;
}

TEST_F(Renderer, RowColourShowsThroughDefaultColoursAndConcealmentFollowsReveal)
{
    Screen().rowColour[1] = 3;
    // Colour 8 stands for the row's colour, here 3. As the letter has it too, the X vanishes and
    // the whole cell is yellow.
    PutCell(1, 0, 'X', SET_PRIMARY, 8, 8);
    PutCell(1, 1, 'X', SET_PRIMARY, 2, 4);
    CellAt(1, 1).w2 |= kW2Concealed;
    DrawRow(1);
    EXPECT_TRUE(CellIs(1, 0, kRgbYellow));
    EXPECT_TRUE(CellIs(1, 1, kRgbBlue));
    // No DrawRow follows: the switch itself has to redraw the concealed letter.
    ToggleReveal();
    EXPECT_GT(PelsOf(*this, 1, 1, kRgbGreen), 10);
    ToggleReveal();
}

TEST_F(Renderer, TextColourAdjustmentLightensTextOnItsOwnColour)
{
    PutCell(0, 0, 'X', SET_PRIMARY, 4, 4);
    SetTextColourAdjustment(true);
    DrawRow(0);
    SetTextColourAdjustment(false);
    // The sum is taken over the whole word, not per channel: 0xFF + 0x40 = 0x13F leaves 3F in blue
    // and carries 1 into green, which becomes 41.
    EXPECT_GT(PelsOf(*this, 0, 0, 0x40413F), 10);  // blue + 0x404040 within 24 bits
}

TEST_F(Renderer, DoubleHeightStretchesOverTheRowBelow)
{
    PutCell(5, 2, 0x7F, SET_PRIMARY, 7, 1);  // the inset box: white around the centre
    SetCellSize(ActiveDecoder(), 5, 2, SIZE_DOUBLE_HEIGHT);
    DrawRow(5);
    // The glyph's 20 lines spread over 40, so row 5 shows its upper half and row 6 its lower half.
    // The red edge is therefore found at the top of row 5 and the bottom of row 6, with white
    // where the rows meet.
    EXPECT_EQ(CellPel(5, 2, 6, 0), kRgbRed);
    EXPECT_EQ(CellPel(5, 2, 6, 19), kRgbWhite);
    EXPECT_EQ(CellPel(6, 2, 6, 0), kRgbWhite);
    EXPECT_EQ(CellPel(6, 2, 6, 19), kRgbRed);
    EXPECT_TRUE(CellIs(5, 3, kRgbBlack));
}

TEST_F(Renderer, AccentedLettersComeFromThePrecomposedFaces)
{
    // 'a' with mark 8 is glyph 7: code 0x27 of the group's first precomposed face.
    PutCell(0, 0, 'a', SET_PRIMARY, 7, 0);
    SetW1(CellAt(0, 0), kW1Mark, 8);
    DrawRow(0);
    const FontFace* face = GroupFace(6);
    ASSERT_NE(face, nullptr);
    // ASSERT stops at the first wrong pel; EXPECT could report up to 240 of them.
    for (int dy = 0; dy < 20; ++dy)
        for (int dx = 0; dx < 12; ++dx)
            ASSERT_EQ(CellPel(0, 0, dx, dy), GlyphPel(*face, BANK_NORMAL, 0x27, dx, dy) ? kRgbWhite : kRgbBlack);
}

TEST_F(Renderer, DrcsCharactersAreDrawnThroughRastelAtCellSize)
{
    // Entry 1 belongs to code 0x21, the code less 0x20.
    DrcsCharacter& d = Screen().drcs[1];
    d.rows = 10;
    d.width = 12;
    d.depth = 1;
    for (int row = 0; row < 5; ++row) d.planes[0][2 * row] = d.planes[0][2 * row + 1] = 0x3F;  // top half set
    PutCell(3, 0, 0x21, SET_DRCS, 2, 4);
    PutCell(3, 1, 0x22, SET_DRCS, 2, 4);  // undefined: a blank in the background colour
    PutCell(3, 2, 0x21, SET_DRCS, 2, 4);
    DrawRow(3);
    EXPECT_EQ(CellPel(3, 0, 0, 0), kRgbGreen);
    EXPECT_EQ(CellPel(3, 0, 11, 9), kRgbGreen);
    EXPECT_EQ(CellPel(3, 0, 0, 10), kRgbBlue);
    EXPECT_EQ(CellPel(3, 0, 11, 19), kRgbBlue);
    EXPECT_TRUE(CellIs(3, 1, kRgbBlue));
    EXPECT_EQ(CellPel(3, 2, 0, 0), kRgbGreen) << "the run goes on after an undefined character";
}

TEST_F(Renderer, CursorImageComesAndGoesWithoutTrace)
{
    PutCell(0, 0, 'K', SET_PRIMARY, 7, 1);
    DrawRow(0);
    // A copy of the whole window, so that a pel left behind outside the cursor's cell is found
    // too.
    const auto before = WindowSurface().pels;
    ShowCursor();
    EXPECT_EQ(CellPel(0, 0, 0, 0), kRgbWhite);
    EXPECT_EQ(CellPel(0, 0, 1, 1), kRgbBlue);
    EXPECT_EQ(CellPel(0, 0, 5, 10), kRgbBlack);
    HideCursor();
    EXPECT_EQ(WindowSurface().pels, before);
}

TEST_F(Renderer, ScrollBlitMovesTheAreaOneRowAndLeavesTheRowThatCameInToItsDamage)
{
    PutCell(3, 0, 0x20, SET_PRIMARY, 7, 1);
    PutCell(4, 0, 0x20, SET_PRIMARY, 7, 2);
    DrawRow(3);
    DrawRow(4);
    PutCell(4, 0, 0x20, SET_PRIMARY, 7, 3);  // the new bottom row of the area, not drawn yet
    ScrollBlit(2, 4, true);
    // The blit moves pels, not cells: red goes from row 3 to 2 and green from 4 to 3. Row 4 keeps
    // its old green, although its cell is already yellow, until DrawRow paints it.
    EXPECT_TRUE(CellIs(2, 0, kRgbRed));
    EXPECT_TRUE(CellIs(3, 0, kRgbGreen));
    EXPECT_TRUE(CellIs(4, 0, kRgbGreen));
    DrawRow(4);
    EXPECT_TRUE(CellIs(4, 0, kRgbYellow));
}

uint32_t g_frame = 0;

TEST_F(Renderer, BackgroundFillsTheWindowAndTellsTheFrame)
{
    SetRenderHooks({.frameColour = [](uint32_t rgb) { g_frame = rgb; }});
    PaintBackground(5);
    SetRenderHooks({});
    EXPECT_EQ(g_frame, 0xFF00FFu);
    // Two opposite corners, lower left and upper right, stand for the full 480 × 480 area.
    EXPECT_EQ(PelAt(WindowSurface(), 0, 0), 0xFF00FFu);
    EXPECT_EQ(PelAt(WindowSurface(), 479, 479), 0xFF00FFu);
}

TEST_F(Renderer, BasicDisplayDrawsEveryCellWithoutAttributes)
{
    PutCell(0, 0, 0x20, SET_PRIMARY, 2, 1);
    // With the dirty bit cleared, the cell changes colour just if the switch redraws cells whether
    // dirty or not.
    ClearDirty(ActiveDecoder(), 0, 0);
    ToggleBasicDisplay();
    EXPECT_TRUE(CellIs(0, 0, kRgbBlack));  // background 8, black in the default table
    ToggleBasicDisplay();
    EXPECT_TRUE(CellIs(0, 0, kRgbRed));
}

TEST_F(Renderer, NothingIsDrawnBeforeTheFirstLayout)
{
    // SetUp has already set a layout; making the surfaces anew takes the renderer back to the
    // state before it.
    DestroyPageSurfaces();
    ASSERT_EQ(CreatePageSurfaces(), 1);
    PutCell(0, 0, 'A', SET_PRIMARY, 1, 2);
    DrawRow(0);
    // The dirty bit has to survive, or the cell would be missing once a layout is set.
    EXPECT_TRUE(CellDirty(0, 0));
    EXPECT_EQ(SetPageLayout(480, 480, 26), 0) << "not the first face of a group";
    EXPECT_EQ(SetPageLayout(0, 480, 25), 0);
    // 960 / 24 = 40 columns and 672 / 28 = 24 rows, the same grid as step 5.
    EXPECT_EQ(SetPageLayout(960, 672, 49), 1);
    EXPECT_EQ(RenderCellWidth(), 24);
    EXPECT_EQ(RenderCellHeight(), 28);
}

// Takes bytes written as words: names such as US and CS, hex pairs, and quoted text.
void FeedWords(RenderTest& t, std::string_view words)
{
    const std::string bytes = test::Cept(words);
    t.Feed({bytes.begin(), bytes.end()});
}

// A paint only shows the window surface, so whatever a chunk changes in the look of cells must
// reach the surface through damage: after it the surface holds what drawing the whole page again
// gives.
TEST_F(Renderer, DamageLeavesTheWindowAsAFullRedrawDoes)
{
    struct Case {
        const char* name;
        const char* first;
        const char* second;
    };
    // This string and the next define character 21 (US 23 21), select its set (ESC 28 20 40) and
    // show it, so that a second chunk can alter cells already drawn.
    const char* fourColours = "CS US 23 20 28 20 40 46 42 US 23 21 30 2F 31 20 US 41 41 ESC 28 20 40 21 21";
    const char* oneColour =
        "CS US 23 20 28 20 40 46 41 US 23 21 30 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F "
        "7F US 41 41 ESC 28 20 40 21 21 21";
    // The first chunk builds a page; the second changes its look, often without writing to the
    // cells concerned.
    const Case cases[] = {
        {"four-colour characters of a colour table entry redefined", fourColours, "US 26 20 US 26 30 31 7F 7F US"},
        {"four-colour characters of a DCLUT changed", fourColours, "US 26 20 22 20 35 40 US 26 31 44 US 41 41"},
        {"an entry and the DCLUT changed over text and four-colour characters of a tall row",
         "CS US 23 20 28 20 40 46 42 US 23 21 30 2F 31 20 US 43 41 8D 81 \"rot\" ESC 28 20 40 21 21",
         "US 26 20 US 26 30 31 7F 7F US 26 20 22 20 35 40 US 26 31 44 US 41 41"},
        {"sixteen-colour characters of a colour table entry redefined",
         "CS US 23 20 28 20 40 4F 44 US 23 21 30 2F 31 2F 32 2F 33 2F US 41 41 ESC 28 20 40 21 21",
         "US 26 20 US 26 33 31 4F 4F US"},
        {"a character redefined", oneColour, "US 23 21 30 2D 2C 2D 2C 2F US 45 41"},
        {"an entry changed and a character redefined in one chunk",
         "CS US 23 20 28 20 40 46 41 US 23 21 30 7F 7F 7F 7F US 41 41 81 \"rot\" US 42 41 ESC 28 20 40 21 21",
         "US 26 20 US 26 30 31 7F 7F US 23 21 30 2D 2C 2D 2C 2F US 45 41"},
        {"a pattern going on in the next chunk", "CS US 23 20 28 20 40 46 41 US 41 41 ESC 28 20 40 21 US 23 21 30 2D",
         "2D 2D 2D US"},
        {"all characters cleared", oneColour, "US 23 20 28 20 40 46 41 US 45 41"},
        {"covered cells beside and under enlarged spaces",
         "CS US 41 41 81 9D 8E 20 20 20 20 20 20 US 42 41 8D 20 20 US 44 41 9D 8F 20 20", "US 45 41 \"x\""},
        {"a tall character written into the row above the cursor", "US 2F 44 US 42 41 8D APD", "\"I\""},
        {"a full-screen colour set over cells drawn", "CS US 41 41 81 \"rot\" 9D \"und\"", "ESC 23 20 52"},
        {"the colour reset puts back an entry below 16", "CS US 41 41 81 \"rot\" US 26 20 US 26 30 31 4F 4F US",
         "26 21"},
        {"the entry of the full-screen colour redefined", "CS ESC 23 20 51 US 41 41 \"Text\"",
         "US 26 20 US 26 30 31 7F 7F US"},
        {"a tall row scrolled up out of its area", "CS CSI 33 3B 36 55 US 43 41 8D \"Hoch\" US 45 41 \"x\"",
         "CSI 30 60"},
        {"a tall row scrolled down to the bottom of its area", "CS CSI 33 3B 36 55 US 45 41 8D \"Hoch\" US 43 41 \"x\"",
         "CSI 31 60"},
        {"the row under a tall row protected", "CS US 43 41 8D \"Hoch\"", "US 44 41 CSI 31 50"},
        {"a tall row protected", "CS US 43 41 8D \"Hoch\"", "US 43 41 CSI 31 50"},
        {"a service break over a protected row under a tall row", "CS US 43 41 8D \"Hoch\" US 44 41 CSI 31 50",
         "US 2F 40 58"},
        {"the end of a service break over a protected row under a tall row",
         "CS US 43 41 8D \"Hoch\" US 44 41 CSI 31 50 US 2F 40 58 \"Pause\"", "US 2F 4F 20"},
        {"the full-screen colour set again over a row colour", "CS ESC 23 20 54 US 42 41 ESC 23 21 51 \"x\"",
         "ESC 23 20 54"},
        {"a scrolling area set under a tall row", "CS US 43 41 8D \"Hoch\"", "CSI 32 3B 33 55"},
        {"a scrolling area moved away from a tall row", "CS CSI 34 3B 36 55 US 43 41 8D \"Hoch\"", "CSI 36 3B 38 55"},
        {"a row underlined", "CS US 42 41 \"Text\"", "US 42 41 ESC 23 21 5A"},
        {"a page format of 20 rows", "CS US 42 41 \"Text\"", "US 2D 42"},
        {"the entry of a row colour redefined", "US 42 41 ESC 23 21 52 \"Text\"", "US 26 20 US 26 30 32 4F 4F US"},
    };
    for (const Case& c : cases) {
        // A fresh decoder for each case, so that colours, protected rows and scrolling areas of
        // one do not carry over into the next.
        InitDecoder();
        FeedWords(*this, c.first);
        FeedWords(*this, c.second);
        // Copied before the redraw, which paints over the same surface.
        const auto shown = WindowSurface().pels;
        RedrawRows(0, LastRow());
        EXPECT_TRUE(WindowSurface().pels == shown) << c.name;
    }
}

// The real pages that showed a fault of the kinds above, fed byte by byte.
TEST_F(Renderer, HistoricPagesFedByteByByteLeaveTheWindowAsAFullRedrawDoes)
{
    const char* pages[] = {
        "amiga-1989/20096100a",          // double-height text in parallel mode
        "pconline-1993/01PC.CPT",        // a full-screen colour after the status row
        "vtxmanager-1991/z8180360.cpt",  // the full-screen colour's entry redefined
        "pconline-1993/18BAHN.CPT",      // row colours' entries redefined
    };
    // A page that cannot be opened ends the test as skipped, so the pages listed after it are not
    // run either.
    for (const char* page : pages) {
        std::ifstream in(std::string(KVD_TEST_PAGES_DIR) + "/" + page, std::ios::binary);
        if (!in) GTEST_SKIP() << "the historic pages are missing";
        const std::vector<uint8_t> stream{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // A change to 80 columns doubles the width to 960, which keeps cells 12 pels wide with the
        // same font.
        const test::SurfaceCheck check = test::FeedAndCompare(stream, 1, [](int columns) {
            SetPageLayout(columns == 80 ? 2 * kStep5Width : kStep5Width, kStep5Height, kStep5Font);
        });
        // Fed in chunks of one byte, the stream has as many chunks as bytes; a smaller count would
        // mean that part of it was not compared.
        EXPECT_EQ(check.chunks, stream.size()) << page;
        EXPECT_EQ(check.differing, 0u) << page << ": first after " << check.firstEnd << " bytes, rows "
                                       << check.firstRows;
    }
}

// The fill of a covered cell beside an enlarged space must not stay over the tall character that
// covers it (the cell is damaged after that character was drawn).
TEST_F(Renderer, AFilledCoveredCellLeavesTheCharacterCoveringIt)
{
    PutCell(10, 12, 'R', SET_PRIMARY, 7, 8);
    SetCellSize(ActiveDecoder(), 10, 12, SIZE_DOUBLE_HEIGHT);
    PutCell(11, 11, 0x20, SET_PRIMARY, 7, 8);
    SetCellSize(ActiveDecoder(), 11, 11, SIZE_DOUBLE_HEIGHT);
    // Guards the setup: were the cell under the R not covered, the test would pass without trying
    // anything.
    ASSERT_TRUE(CellCovered(CellAt(11, 12)));
    DrawRow(10);
    // The order matters. Row 10 has painted the R down over row 11; the covered cell is damaged
    // after that, so drawing row 11 could fill over the letter's lower half.
    MarkDirty(ActiveDecoder(), 11, 12);
    DrawRow(11);
    const auto shown = WindowSurface().pels;
    RedrawRows(0, LastRow());
    EXPECT_TRUE(WindowSurface().pels == shown);
}

}  // namespace
}  // namespace kvd
