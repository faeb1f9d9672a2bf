// The smooth mosaics of the mosaic set (codes 0x40 .. 0x5D except the two bars and the checker
// board), as filled polygons. The 3rd mosaic set holds their exact inverses.
#pragma once

#include "tools/fontgen/CellGeometry.h"
#include "tools/fontgen/Glyph.h"

namespace kvd {

// The shape of a smooth mosaic code; false when the code is not one.
bool DrawSmoothMosaic(Glyph& glyph, const CellGeometry& cell, int code);

}  // namespace kvd
