#include "pages/export/WindowCapture.h"

#include "decoder/render/PageRenderer.h"

namespace kvd {

int CaptureWindowBitmap(PelRect rect, Bitmap24& bitmap) {
    const RasterSurface& surface = WindowSurface();
    const bool inside = rect.width > 0 && rect.height > 0 && rect.x >= 0 && rect.y >= 0 &&
                        rect.x + rect.width <= surface.width && rect.y + rect.height <= surface.height;
    if (!inside) return 0;
    const int rowBytes = PaddedRowBytes(rect.width);
    bitmap.width = rect.width;
    bitmap.height = rect.height;
    bitmap.bits.assign(size_t(rowBytes) * rect.height, 0);
    for (int row = 0; row < rect.height; ++row) {
        uint8_t* out = &bitmap.bits[size_t(row) * rowBytes];
        for (int column = 0; column < rect.width; ++column) {
            const uint32_t pel = PelAt(surface, rect.x + column, rect.y + row);
            *out++ = uint8_t(pel);
            *out++ = uint8_t(pel >> 8);
            *out++ = uint8_t(pel >> 16);
        }
    }
    return 1;
}

}  // namespace kvd
