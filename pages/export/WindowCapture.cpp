/*
 * Copies a rectangle of the window surface into padded 24-bit rows, and turns such a bitmap into
 * the unpadded picture the platform takes.
 */
#include "pages/export/WindowCapture.h"

#include "decoder/render/PageRenderer.h"

namespace kvd {

int CaptureWindowBitmap(PelRect rect, Bitmap24& bitmap)
{
    const RasterSurface& surface = WindowSurface();
    // Checked before the bitmap is touched, so a refused rectangle leaves the caller's old
    // contents in place.
    const bool inside = rect.width > 0 && rect.height > 0 && rect.x >= 0 && rect.y >= 0 &&
                        rect.x + rect.width <= surface.width && rect.y + rect.height <= surface.height;
    if (!inside) return 0;
    const int rowBytes = PaddedRowBytes(rect.width);
    bitmap.width = rect.width;
    bitmap.height = rect.height;
    // The zero fill supplies the padding, which the loops below never write: 5 pels take 15 bytes
    // of a 16-byte row.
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

// Rows top down, red, green, blue: the clipboard's picture of a bitmap that lies bottom row first.
Rgb24Picture PictureOf(const Bitmap24& b)
{
    Rgb24Picture p{b.width, b.height, std::vector<uint8_t>(size_t(b.width) * b.height * 3)};
    for (int row = 0; row < b.height; ++row) {
        // Output row 0 reads bitmap row height - 1; the padded stride applies to the input alone.
        const uint8_t* in = &b.bits[size_t(b.height - 1 - row) * PaddedRowBytes(b.width)];
        uint8_t* out = &p.rgb[size_t(row) * b.width * 3];
        for (int i = 0; i < b.width; ++i, in += 3, out += 3) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        }
    }
    return p;
}

}  // namespace kvd
