// The 3rd mosaic set, drawn entirely by code.
#pragma once

#include "decoder/render/FontFile.h"

namespace kvd {

// Fills both banks of a blank face with the smooth mosaics, line drawing, dots, circles and
// arrows; lined cells of this set take the underline. The smooth mosaics are the exact inverses
// of the mosaic set's, so that the two sets fit into each other.
void DrawThirdMosaicFace(FontFace& face);

}  // namespace kvd
