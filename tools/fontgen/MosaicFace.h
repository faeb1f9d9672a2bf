// The mosaic set, drawn entirely by code.
#pragma once

#include "decoder/render/FontFile.h"

namespace kvd {

// Fills both banks of a blank face: block mosaics joined in bank 0 and separated in bank 1.
void DrawMosaicFace(FontFace& face);

}  // namespace kvd
