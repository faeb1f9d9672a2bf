// The glyph layout of the two faces of precomposed accented letters (faces 4 and 5 of every size
// group). The font generator draws glyph n from the character given here, and the composition
// table names glyphs by the same numbers, so the two cannot drift apart.
#pragma once

#include <cstdint>

namespace kvd {

struct PrecomposedGlyph {
    char letter;       // the base letter as sent, 'a' .. 'z' or 'A' .. 'Z'
    uint8_t mark;      // the low four bits of the non-spacing mark, 1 .. 15
    char32_t unicode;  // the precomposed letter it shows
};

constexpr int kPrecomposedGlyphLimit = 188;  // glyph numbers 1 .. 188 fit the two faces
constexpr int kPrecomposedFirstFace = 4;     // face offset within a size group of glyphs 1 .. 94
constexpr int kPrecomposedGlyphsPerFace = 94;

// Glyphs 1 .. PrecomposedGlyphCount(); glyph n is entry n - 1. Numbers beyond are blank.
int PrecomposedGlyphCount();
const PrecomposedGlyph* PrecomposedGlyphByNumber(int n);

// Where glyph n (1 .. 188) lies: face offset 4 or 5 of the size group and the code in that face.
// Returns 0 for glyph numbers outside 1 .. 188.
int PrecomposedGlyphPlace(int n, int& faceOffset, int& code);

}  // namespace kvd
