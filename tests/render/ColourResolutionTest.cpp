/*
 * Runs tables of cases through ResolveColours and DrawnSize, which settle a cell's final colours
 * and the size it can really be drawn at. Both tests put a Decoder of their own in use before they
 * touch Screen(), because the page's fields count as input beside the arguments. The label of a
 * case goes into the failure message, so a broken row can be found without a debugger.
 */
#include <gtest/gtest.h>

#include "decoder/Decoder.h"
#include "decoder/DecoderScreen.h"
#include "decoder/render/ColourResolution.h"
#include "decoder/render/DrawnSize.h"

namespace kvd {
namespace {

// The flags are ORed in after both colour fields are set, so a w1 flag must not overlap the colour
// bits. The w2 flags form the whole second word.
ScreenCell Cell(int foreground, int background, uint32_t w1Flags = 0, uint32_t w2Flags = 0)
{
    ScreenCell c{0x20, w2Flags};
    SetW1(c, kW1Foreground, uint32_t(foreground));
    SetW1(c, kW1Background, uint32_t(background));
    c.w1 |= w1Flags;
    return c;
}

struct ColourCase {
    const char* what;
    ScreenCell cell;
    int rowColour;
    bool reveal;
    int foreground, background;
    bool drcs;
};

TEST(ColourResolution, CellsTakeTheirColoursFromAttributesRowAndFullScreenColour)
{
    Decoder decoder;
    UsingDecoder inUse(decoder);
    // Matters for the boxed cases: on row colour 5, equal to this one, the default background
    // becomes 0, while on row colour 3 it stays 3.
    Screen().fullScreenColour = 5;
    ScreenCell drcs = Cell(2, 4);
    SetW1(drcs, kW1Set, SET_DRCS);
    SetW1(drcs, kW1Code, 0x21);
    // Depth 2 makes the character with code 0x21 four-coloured, so 7 and 8 are expected instead of
    // the cell's own 2 and 4.
    Screen().drcs[1].depth = 2;
    ScreenCell concealedDrcs = drcs;
    concealedDrcs.w2 |= kW2Concealed;
    const ColourCase cases[] = {
        {"plain", Cell(2, 4), 3, false, 2, 4, false},
        {"default colours show the row colour", Cell(8, 8), 3, false, 3, 3, false},
        {"default background", Cell(2, 8), 3, false, 2, 3, false},
        {"row colour 8 counts as black", Cell(2, 8), 8, false, 2, 0, false},
        {"concealed", Cell(2, 4, 0, kW2Concealed), 3, false, 4, 4, false},
        {"concealed, revealed", Cell(2, 4, 0, kW2Concealed), 3, true, 2, 4, false},
        {"inverted", Cell(2, 4, kW1Inverted), 3, false, 4, 2, false},
        {"inverted on default background", Cell(2, 8, kW1Inverted), 3, false, 3, 2, false},
        {"boxed on default background, row colour 3", Cell(2, 8, 0, kW2Box), 3, false, 2, 3, false},
        {"boxed on default background, row = full screen", Cell(2, 8, 0, kW2Box), 5, false, 2, 0, false},
        {"four-colour DRCS", drcs, 3, false, 7, 8, true},
        {"four-colour DRCS, concealed: a space", concealedDrcs, 3, false, 4, 4, false},
    };
    for (const ColourCase& c : cases) {
        const ResolvedColours r = ResolveColours(c.cell, c.rowColour, c.reveal);
        EXPECT_EQ(r.foreground, c.foreground) << c.what;
        EXPECT_EQ(r.background, c.background) << c.what;
        EXPECT_EQ(r.drcs, c.drcs) << c.what;
    }
}

TEST(DrawnSize, EdgesOfThePageAndProtectedRowsLimitEnlargement)
{
    Decoder decoder;
    UsingDecoder inUse(decoder);
    DecoderScreen& s = Screen();
    s.lastRow = 23;
    s.lastColumn = 39;
    // With no scrolling area set, the first cases are limited by the page edges and the protected
    // cell alone.
    s.scrollTop = s.scrollBottom = kNoScrollRow;
    struct Case {
        const char* what;
        int row, column, size, drawn;
    };
    // Lies directly below row 10, column 5, where the double height case has to fall back to
    // normal.
    s.cells[11][5].w1 |= kW1Protected;
    const Case cases[] = {
        {"double size in the open", 5, 5, SIZE_DOUBLE_SIZE, SIZE_DOUBLE_SIZE},
        {"double width in the last column", 5, 39, SIZE_DOUBLE_WIDTH, SIZE_NORMAL},
        {"double size in the last column", 5, 39, SIZE_DOUBLE_SIZE, SIZE_DOUBLE_HEIGHT},
        {"double height on the last row", 23, 5, SIZE_DOUBLE_HEIGHT, SIZE_NORMAL},
        {"double size on the last row", 23, 5, SIZE_DOUBLE_SIZE, SIZE_DOUBLE_WIDTH},
        {"double height above a protected cell", 10, 5, SIZE_DOUBLE_HEIGHT, SIZE_NORMAL},
        {"normal stays normal", 23, 39, SIZE_NORMAL, SIZE_NORMAL},
    };
    for (const Case& c : cases) EXPECT_EQ(DrawnSize(c.size, EdgeCode(c.row, c.column)), c.drawn) << c.what;
    // Row 8 is not the last of the page, yet growing down would cross the area's lower edge. Row 2
    // borders the area's top and column 39 is the last, so double size loses both directions.
    s.scrollTop = 3;
    s.scrollBottom = 8;
    EXPECT_EQ(DrawnSize(SIZE_DOUBLE_HEIGHT, EdgeCode(8, 5)), SIZE_NORMAL) << "bottom row of the scrolling area";
    EXPECT_EQ(DrawnSize(SIZE_DOUBLE_SIZE, EdgeCode(2, 39)), SIZE_NORMAL) << "last column above the area";
}

}  // namespace
}  // namespace kvd
