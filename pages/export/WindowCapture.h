// The picture of the decoder window as a 24-bit bitmap, taken from the window surface the page
// is drawn on: the bitmap export, printing and the clipboard all use it.
#pragma once

#include <cstdint>
#include <vector>

#include "common/platform/Platform.h"
#include "decoder/render/RasterSurface.h"

namespace kvd {

// Rows from the bottom one up, three bytes a pel (blue, green, red), each row padded with zero
// bytes to a multiple of four bytes: the pixel data of both bitmap files.
struct Bitmap24 {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bits;
};

inline int PaddedRowBytes(int width) { return (width * 3 + 3) / 4 * 4; }

// 1 and the rectangle (window coordinates, origin lower left) of the window surface, or 0 for an
// empty rectangle or one that does not lie on the surface.
int CaptureWindowBitmap(PelRect rect, Bitmap24& bitmap);

// The picture of a bitmap as the platform takes pictures: rows top down, red, green, blue.
Rgb24Picture PictureOf(const Bitmap24& bitmap);

}  // namespace kvd
