#include "tools/fontgen/FontSheet.h"

#include <algorithm>

#include "tools/fontgen/FontGroups.h"

namespace kvd {

namespace {

constexpr int COLUMNS = 16;
constexpr int ROWS = FONT_GLYPHS_PER_BANK / COLUMNS;
constexpr int MARGIN = 4;
constexpr uint32_t PAPER = 0x202020;
constexpr uint32_t INK = 0xFFFFFF;
constexpr uint32_t CELL = 0x0000A0;

int BlockWidth(const FontFace& face) { return COLUMNS * face.cellWidth; }
int BlockHeight(const FontFace& face) { return ROWS * face.cellHeight; }

const FontFace* FaceOfGroup(const FontTable& table, int group, int k)
{
    return table.entries[group * FACES_PER_GROUP + k + 1].face;
}

// One bank of a face as 16 × 6 cells; `top` counts pels down from the sheet's top edge.
void DrawBlock(RasterSurface& sheet, const FontFace& face, int bank, int left, int top)
{
    for (int row = 0; row < ROWS; ++row) {
        uint8_t codes[COLUMNS];
        for (int column = 0; column < COLUMNS; ++column)
            codes[column] = uint8_t(FONT_FIRST_CODE + row * COLUMNS + column);
        int y = sheet.height - top - (row + 1) * face.cellHeight;
        DrawChars(sheet, left, y, face, bank, codes, COLUMNS, INK, CELL);
    }
}

}  // namespace

int DrawFontSheet(const FontTable& table, const std::vector<int>& groups, int zoom, RasterSurface& sheet)
{
    int width = 0;
    int height = MARGIN;
    for (int group : groups) {
        if (group < 0 || group >= FONT_GROUPS) return 0;
        for (int k = 0; k < FACES_PER_GROUP; ++k) {
            const FontFace* face = FaceOfGroup(table, group, k);
            if (!face) return 0;
            width = std::max(width, 3 * MARGIN + 2 * BlockWidth(*face));
            height += BlockHeight(*face) + MARGIN;
        }
    }
    RasterSurface plain;
    if (!CreateSurface(plain, width, height)) return 0;
    FillRect(plain, {0, 0, width, height}, PAPER);
    int top = MARGIN;
    for (int group : groups) {
        for (int k = 0; k < FACES_PER_GROUP; ++k) {
            const FontFace& face = *FaceOfGroup(table, group, k);
            DrawBlock(plain, face, BANK_NORMAL, MARGIN, top);
            DrawBlock(plain, face, BANK_UNDERLINED, 2 * MARGIN + BlockWidth(face), top);
            top += BlockHeight(face) + MARGIN;
        }
    }
    if (!CreateSurface(sheet, width * zoom, height * zoom)) return 0;
    StretchCopy(sheet, {0, 0, sheet.width, sheet.height}, plain, {0, 0, width, height});
    return 1;
}

}  // namespace kvd
