// The six faces of a size group, named and sized as the font table expects them.
#pragma once

#include <array>

#include "decoder/render/FontFile.h"
#include "tools/fontgen/FontGroups.h"
#include "tools/fontgen/LetterRasterizer.h"

namespace kvd {

// Faces "6g" .. "6g + 5" of family "Korvel" with the group's cell size.
std::array<FontFace, kFacesPerGroup> DrawGroupFaces(int group, const LetterRasterizer& letters);

}  // namespace kvd
