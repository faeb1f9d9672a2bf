#include "tools/fontgen/MosaicFace.h"

#include <algorithm>

#include "tools/fontgen/DrawnCharacters.h"
#include "tools/fontgen/SmoothMosaics.h"

namespace kvd {

namespace {

// The six sixels, top left to bottom right, and the code bit of each (bit 5 is always set).
constexpr int kSixelBits[6] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x40};

bool IsBlockMosaic(int code) { return (code >= 0x20 && code <= 0x3F) || (code >= 0x60 && code <= 0x7E); }

Glyph BlockMosaic(const CellGeometry& cell, int sixels, bool separated)
{
    Glyph glyph = EmptyGlyph(cell.width, cell.height);
    const int columns[3] = {0, cell.halfX, cell.width};
    const int rows[4] = {0, cell.bandTop, cell.bandBottom, cell.height};
    // Separated sixels give up their right and bottom edges, so the gaps repeat evenly from cell to cell.
    int gapX = separated ? std::max(1, cell.width / 12) : 0;
    int gapY = separated ? std::max(1, cell.height / 10) : 0;
    for (int sixel = 0; sixel < 6; ++sixel) {
        if (!(sixels & kSixelBits[sixel])) continue;
        int column = sixel % 2;
        int row = sixel / 2;
        FillBox(glyph, columns[column], rows[row], columns[column + 1] - gapX, rows[row + 1] - gapY);
    }
    return glyph;
}

void DrawBar(Glyph& glyph, int x0, int x1) { FillBox(glyph, x0, 0, std::max(x1, x0 + 1), glyph.height); }

// The checker board of code 0x4F; squares of a sixth of the width, which divides into cells evenly.
void DrawCheckerBoard(Glyph& glyph, const CellGeometry& cell)
{
    int side = std::max(1, cell.width / 6);
    for (int y = 0; y < cell.height; ++y)
        for (int x = 0; x < cell.width; ++x)
            if ((x / side + y / side) % 2 == 0) SetPel(glyph, x, y);
}

Glyph MosaicGlyph(const CellGeometry& cell, int code, bool separated)
{
    if (IsBlockMosaic(code)) return BlockMosaic(cell, code, separated);
    if (code == 0x5F) return BlockMosaic(cell, 0x5F, separated);
    Glyph glyph = EmptyGlyph(cell.width, cell.height);
    if (code == 0x4E)
        DrawBar(glyph, cell.width / 8, cell.width / 4);
    else if (code == 0x5E)
        DrawBar(glyph, cell.width - cell.width / 4, cell.width - cell.width / 8);
    else if (code == 0x4F)
        DrawCheckerBoard(glyph, cell);
    else if (code == 0x7F)
        DrawInsetBox(glyph, cell);
    else
        DrawSmoothMosaic(glyph, cell, code);
    return glyph;
}

}  // namespace

void DrawMosaicFace(FontFace& face)
{
    CellGeometry cell = MakeCellGeometry(face.cellWidth, face.cellHeight);
    for (int code = kFontFirstCode; code < kFontFirstCode + kFontGlyphsPerBank; ++code) {
        StoreGlyph(face, BANK_NORMAL, code, MosaicGlyph(cell, code, false));
        StoreGlyph(face, BANK_UNDERLINED, code, MosaicGlyph(cell, code, true));
    }
}

}  // namespace kvd
