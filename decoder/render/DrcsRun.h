// Drawing a run of redefinable characters: each character's planes become a 12-column pattern, a
// pixel area of colour indices and, stretched to the cell, a piece of the bitmap buffer, all through
// RASTEL; the buffer then goes onto the window in one copy.
#pragma once

#include "decoder/render/DrawRuns.h"

namespace kvd {

void DrawDrcsRun(const DrawRun& run, const DrawList& list);

}  // namespace kvd
