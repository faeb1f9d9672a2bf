// Whether the decoder window shows what drawing the page anew shows while a page stream arrives
// in chunks: after each chunk the window is painted as the shell paints it, its surface is kept,
// every row is drawn again, and the two are compared. Needs an open renderer (OffscreenRenderer).
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "decoder/DecoderScreen.h"

namespace kvd::test {

struct SurfaceCheck {
    size_t chunks = 0;                 // chunks fed
    size_t differing = 0;              // chunks after which the surface differed from a full redraw
    size_t firstEnd = 0;               // the stream's bytes fed when it first differed
    std::bitset<kPageRows> firstRows;  // the page rows that differed then
};

// The main window's layout for 40 or 80 columns, as the shell makes it.
using LayOutFunction = void (*)(int columns);

// Feeds the stream to a fresh decoder in use, laid out for 40 columns, in chunks of chunk bytes
// (0: all at once). After a chunk that left the surface wrong the surface is the full redraw, so
// that each later difference is one of its own.
SurfaceCheck FeedAndCompare(const std::vector<uint8_t>& stream, size_t chunk, LayOutFunction layOut);

}  // namespace kvd::test
