// Characters that the letter font cannot draw recognisably in the ten-row cells of the smallest
// layout steps (comparison signs become flat arrows, the circled signs blobs, the superscripts
// alike, the fractions smudges): there they are drawn from patterns of 6 × 10 pels, widened for
// twelve-pel cells; in the eight-pel cells the circled signs and the trade mark are drawn too.
#pragma once

#include "tools/fontgen/Glyph.h"

namespace kvd {

// Draws the character into the glyph when a pattern serves its cell; false otherwise.
bool DrawSmallGlyph(char32_t character, Glyph& glyph);

}  // namespace kvd
