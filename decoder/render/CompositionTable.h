// Accented letters are drawn from precomposed glyphs: the composition table gives, for a cell's
// character code & 0x3F and its diacritical mark (1 .. 15), the glyph number in the precomposed
// faces (PrecomposedGlyphs.h); 0 means there is none and the cell is drawn blank.
#pragma once

#include <cstdint>

namespace kvd {

constexpr int kCompositionRows = 64;
constexpr int kCompositionMarks = 16;

extern const uint8_t kCompositionTable[kCompositionRows][kCompositionMarks];

// The glyph for a character code (any of its bits) and a mark; 0 for a mark outside 1 .. 15.
int ComposedGlyph(int code, int mark);

}  // namespace kvd
