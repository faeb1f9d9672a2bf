// The raster surfaces the page is drawn on: the decoder window's pels, the text surface that
// enlarged characters are drawn on before stretching, the cursor surface.
//
// Coordinates: every operation takes window coordinates as the renderer computes them, origin
// at the lower-left corner of the surface and y counting upwards; a rectangle is its lower-left
// corner and its size. The pels are stored from the top row down (as pictures and PNG files are);
// StorageRow is the one place where the two meet.
#pragma once

#include <cstdint>
#include <vector>

#include "decoder/render/FontFile.h"
#include "decoder/render/ZeroedAllocator.h"

namespace kvd {

constexpr int kSurfaceMaxSide = 8192;
constexpr int kPaletteSize = 32;

struct RasterSurface {
    int width = 0;
    int height = 0;
    std::vector<uint32_t, ZeroedAllocator<uint32_t>> pels;  // 0xRRGGBB, width × height, top row first
};

struct PelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// 1 and a black surface of that size, or 0 (surface emptied) for a side below 1 or above the limit.
int CreateSurface(RasterSurface& surface, int width, int height);
void DestroySurface(RasterSurface& surface);

// The storage row of window row y (0 is the bottom row).
inline int StorageRow(const RasterSurface& surface, int y) { return surface.height - 1 - y; }

// The pel at window position (x, y); 0 outside the surface.
uint32_t PelAt(const RasterSurface& surface, int x, int y);

// All operations clip to the surfaces; what lies outside is left alone.
void FillRect(RasterSurface& surface, PelRect rect, uint32_t rgb);

// Draws count characters of a face side by side as two-colour text, the first cell's lower-left
// corner at (x, y). A code outside 0x20 .. 0x7F draws as a blank cell.
void DrawChars(RasterSurface& surface, int x, int y, const FontFace& face, int bank, const uint8_t* codes, int count,
               uint32_t foreground, uint32_t background);

// Copies `from` of src onto `to` of dst, scaling each side by the ratio of the sizes (nearest pel).
void StretchCopy(RasterSurface& dst, PelRect to, const RasterSurface& src, PelRect from);

// Copies `from` of src with its lower-left corner to (x, y) of dst; src and dst may be the same
// surface and the rectangles may overlap.
void CopyRect(RasterSurface& dst, int x, int y, const RasterSurface& src, PelRect from);

// Draws an 8-bit bitmap of colour indices (rows from the top, `stride` bytes apart) through a
// palette of 32 colours (the low five bits of an index choose the entry), its lower-left corner at (x, y).
void BlitIndexed(RasterSurface& dst, int x, int y, const uint8_t* indices, int stride, int width, int height,
                 const uint32_t (&palette)[kPaletteSize]);

}  // namespace kvd
