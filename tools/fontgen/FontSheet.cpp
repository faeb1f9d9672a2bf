/*
 * Draws the chosen groups on an unzoomed surface and then stretches that onto the caller's sheet.
 * A first pass over the groups checks that the faces exist and adds up the size; the second pass
 * relies on this and draws without checking again. Faces stand one below another, the normal bank
 * on the left and the underlined one on the right. The caller's sheet is not touched until the
 * drawing is complete.
 */
#include "tools/fontgen/FontSheet.h"

#include <algorithm>

#include "tools/fontgen/FontGroups.h"

namespace kvd {

namespace {

constexpr int kColumns = 16;
constexpr int kRows = kFontGlyphsPerBank / kColumns;
constexpr int kMargin = 4;
constexpr uint32_t kPaper = 0x202020;
constexpr uint32_t kInk = 0xFFFFFF;
constexpr uint32_t kCell = 0x0000A0;

int BlockWidth(const FontFace& face) { return kColumns * face.cellWidth; }
int BlockHeight(const FontFace& face) { return kRows * face.cellHeight; }

const FontFace* FaceOfGroup(const FontTable& table, int group, int k)
{
    // The + 1 skips entry 0: face 0 of group 0 is entry 1.
    return table.entries[group * kFacesPerGroup + k + 1].face;
}

// One bank of a face as 16 × 6 cells; `top` counts pels down from the sheet's top edge.
void DrawBlock(RasterSurface& sheet, const FontFace& face, int bank, int left, int top)
{
    for (int row = 0; row < kRows; ++row) {
        uint8_t codes[kColumns];
        for (int column = 0; column < kColumns; ++column)
            codes[column] = uint8_t(kFontFirstCode + row * kColumns + column);
        // y counts from the bottom of the surface, so this is the lower edge of the row: with
        // height 200, top 4 and cells 10 high, row 0 starts at 186.
        int y = sheet.height - top - (row + 1) * face.cellHeight;
        DrawChars(sheet, left, y, face, bank, codes, kColumns, kInk, kCell);
    }
}

}  // namespace

int DrawFontSheet(const FontTable& table, const std::vector<int>& groups, int zoom, RasterSurface& sheet)
{
    int width = 0;
    int height = kMargin;
    for (int group : groups) {
        if (group < 0 || group >= kFontGroups) return 0;
        for (int k = 0; k < kFacesPerGroup; ++k) {
            const FontFace* face = FaceOfGroup(table, group, k);
            if (!face) return 0;
            // Three margins and two banks: cells 8 wide give 12 + 2 × 128 = 268.
            width = std::max(width, 3 * kMargin + 2 * BlockWidth(*face));
            height += BlockHeight(*face) + kMargin;
        }
    }
    RasterSurface plain;
    if (!CreateSurface(plain, width, height)) return 0;
    FillRect(plain, {0, 0, width, height}, kPaper);
    int top = kMargin;
    for (int group : groups) {
        for (int k = 0; k < kFacesPerGroup; ++k) {
            const FontFace& face = *FaceOfGroup(table, group, k);
            DrawBlock(plain, face, BANK_NORMAL, kMargin, top);
            DrawBlock(plain, face, BANK_UNDERLINED, 2 * kMargin + BlockWidth(face), top);
            top += BlockHeight(face) + kMargin;
        }
    }
    if (!CreateSurface(sheet, width * zoom, height * zoom)) return 0;
    StretchCopy(sheet, {0, 0, sheet.width, sheet.height}, plain, {0, 0, width, height});
    return 1;
}

}  // namespace kvd
