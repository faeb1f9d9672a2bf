// The renderer with everything it borrows made here instead of by the shell's start-up: for
// kvd-page, the tests, the benchmarks and the fuzz targets, which draw pages without a window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "decoder/render/FontTable.h"
#include "decoder/render/RastelLibrary.h"
#include "decoder/render/ZeroedAllocator.h"

namespace kvd {

struct OffscreenRenderer {
    std::vector<uint8_t, ZeroedAllocator<uint8_t>> cellBuffer;
    std::vector<uint8_t, ZeroedAllocator<uint8_t>> bitmapBuffer;
    RastelLibrary rastel;
    LoadedFonts fonts;
    FontTable table;
};

// Loads RASTEL.DLL and the fonts of the program directory (ending in '/'), creates the
// surfaces and installs the renderer into the decoder sink. 0, or the start-up code of the stage
// that failed (-19, -20, -16, -12 or -13), with everything released again.
int OpenOffscreenRenderer(const std::string& programDir, OffscreenRenderer& renderer);
void CloseOffscreenRenderer(OffscreenRenderer& renderer);

}  // namespace kvd
