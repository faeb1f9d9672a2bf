// The faces of letters: the primary set, the supplementary set and the two faces of precomposed
// accented letters.
#pragma once

#include <string>
#include <vector>

#include "decoder/render/FontFile.h"
#include "tools/fontgen/LetterRasterizer.h"

namespace kvd {

// Every font character the letter faces use, so that a font lacking one is refused up front.
std::vector<char32_t> LetterCharacters();

void DrawPrimaryFace(FontFace& face, const LetterRasterizer& letters);
void DrawSupplementaryFace(FontFace& face, const LetterRasterizer& letters);

// faceOffset 4 or 5: the precomposed glyphs that PrecomposedGlyphPlace puts on that face.
void DrawPrecomposedFace(FontFace& face, const LetterRasterizer& letters, int faceOffset);

}  // namespace kvd
