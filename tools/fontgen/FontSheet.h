// A picture of every glyph of some size groups, for looking at the fonts: per face one block of
// 16 × 6 cells per bank, cells side by side without gaps so that joins can be judged.
#pragma once

#include <vector>

#include "decoder/render/FontTable.h"
#include "decoder/render/RasterSurface.h"

namespace kvd {

// 1 and the sheet, enlarged `zoom` times, or 0 when the table lacks a face of the groups.
int DrawFontSheet(const FontTable& table, const std::vector<int>& groups, int zoom, RasterSurface& sheet);

}  // namespace kvd
