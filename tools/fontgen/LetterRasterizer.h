// The letters of the letter sets, rasterised from a TrueType font through FreeType into cells of
// any size. The font is set to a stretched size whose advance is the cell width and whose
// ascender plus descender is the cell height, so a character fills its cell as a terminal
// character should.
#pragma once

#include <string>

#include "tools/fontgen/Glyph.h"

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace kvd {

class LetterRasterizer {
public:
    LetterRasterizer() = default;
    LetterRasterizer(const LetterRasterizer&) = delete;
    LetterRasterizer& operator=(const LetterRasterizer&) = delete;
    ~LetterRasterizer();

    // false with a message in `error` when the font cannot be opened.
    bool Open(const std::string& path, std::string& error);
    bool HasCharacter(char32_t character) const;

    // Rows from the top of a cell of the given height down to the baseline.
    int Baseline(int cellHeight) const;

    // The character in a cell. One that would stick out of the cell is drawn a little smaller
    // until it fits (accents on capitals, for instance), keeping its baseline.
    Glyph Render(char32_t character, int cellWidth, int cellHeight) const;

private:
    enum Fit { FITS, TOO_WIDE, TOO_TALL };
    Fit RenderAt(char32_t character, int xSize, int ySize, bool clip, Glyph& glyph) const;

    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

}  // namespace kvd
