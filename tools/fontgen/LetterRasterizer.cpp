/*
 * Renders characters of a fixed-width font into cells through FreeType. Open must succeed before
 * any other method is called. Render asks RenderAt for the full cell size first and shrinks one
 * dimension at a time until the character fits. RenderAt changes the size and glyph slot of the
 * shared face although it is const, so one rasterizer must not render from two threads at once.
 */
#include "tools/fontgen/LetterRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

namespace kvd {

namespace {

constexpr int kCoverageThreshold = 128;  // a pel is set when at least half covered

}  // namespace

LetterRasterizer::~LetterRasterizer()
{
    // The face goes first: closing the library also destroys its faces, and releasing one
    // afterwards would touch freed memory. The null checks cover an object whose Open was never
    // called or failed early.
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
}

bool LetterRasterizer::Open(const std::string& path, std::string& error)
{
    if (FT_Init_FreeType(&library_)) {
        error = "FreeType cannot be initialised";
        return false;
    }
    if (FT_New_Face(library_, path.c_str(), 0, &face_)) {
        error = "cannot open the font " + path;
        return false;
    }
    if (!FT_IS_SCALABLE(face_) || !FT_IS_FIXED_WIDTH(face_)) {
        error = path + " is not a scalable fixed-width font";
        return false;
    }
    return true;
}

// FreeType returns index 0 for a character the font does not map.
bool LetterRasterizer::HasCharacter(char32_t character) const { return FT_Get_Char_Index(face_, character) != 0; }

int LetterRasterizer::Baseline(int cellHeight) const
{
    // The descender is normally negative, so subtracting it adds the depth below the baseline.
    // With ascender 800, descender -200 and a cell of 20 rows, the baseline is 800 * 20 / 1000 =
    // 16.
    double extent = face_->ascender - face_->descender;
    return int(std::lround(face_->ascender * cellHeight / extent));
}

Glyph LetterRasterizer::Render(char32_t character, int cellWidth, int cellHeight) const
{
    Glyph glyph = EmptyGlyph(cellWidth, cellHeight);
    int xSize = cellWidth;
    int ySize = cellHeight;
    // Only the dimension that failed shrinks, so an accented capital can lose height and keep its
    // width. The loop gives up once either size is down to half the cell: a width of 12 is tried
    // from 12 to 7.
    while (xSize > cellWidth / 2 && ySize > cellHeight / 2) {
        Fit fit = RenderAt(character, xSize, ySize, false, glyph);
        if (fit == FITS) return glyph;
        if (fit == TOO_WIDE)
            --xSize;
        else
            --ySize;
    }
    // Nothing above half size fitted, so the character is drawn at full size and cut.
    RenderAt(character, cellWidth, cellHeight, true, glyph);
    return glyph;
}

// Draws the character into the glyph's cell at a size whose advance is xSize and whose ascender
// plus descender is ySize pels. What does not fit the cell is only drawn, cut, when clip is set.
LetterRasterizer::Fit LetterRasterizer::RenderAt(char32_t character, int xSize, int ySize, bool clip,
                                                 Glyph& glyph) const
{
    double extent = face_->ascender - face_->descender;
    // Sizes are in 1/64 point, and at 72 dpi a point is one pel. With 1000 units per EM, a maximum
    // advance of 600 and xSize 12, the width is 12 * 64 * 1000 / 600 = 1280, or 20 points, which
    // makes the advance 12 pels.
    FT_F26Dot6 width = FT_F26Dot6(std::lround(xSize * 64.0 * face_->units_per_EM / face_->max_advance_width));
    FT_F26Dot6 height = FT_F26Dot6(std::lround(ySize * 64.0 * face_->units_per_EM / extent));
    glyph = EmptyGlyph(glyph.width, glyph.height);
    // A failure here is reported as FITS so that Render stops at once instead of retrying at
    // smaller sizes.
    if (FT_Set_Char_Size(face_, width, height, 72, 72) ||
        FT_Load_Char(face_, character, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO))
        return FITS;  // nothing to draw: the cell stays blank
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    int left = slot->bitmap_left;
    // The baseline comes from the full cell height, not from ySize, so a shrunken character still
    // stands on the same line as its neighbours.
    int top = Baseline(glyph.height) - slot->bitmap_top;
    // Width is tested before height, so a character too large both ways is narrowed first.
    if (!clip && (left < 0 || left + int(bitmap.width) > glyph.width)) return TOO_WIDE;
    if (!clip && (top < 0 || top + int(bitmap.rows) > glyph.height)) return TOO_TALL;
    // The monochrome bitmap packs eight pels to a byte, leftmost in the highest bit, and pitch is
    // the step between rows. Column 10 is therefore byte 1, mask 0x20.
    for (unsigned row = 0; row < bitmap.rows; ++row)
        for (unsigned column = 0; column < bitmap.width; ++column)
            if (bitmap.buffer[row * bitmap.pitch + column / 8] & (0x80 >> (column % 8)))
                SetPel(glyph, left + int(column), top + int(row));
    return FITS;
}

}  // namespace kvd
