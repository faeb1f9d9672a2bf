#include "decoder/render/RasterSurface.h"

#include <algorithm>

namespace kvd {

namespace {

// The part of a rectangle that lies on the surface.
PelRect Clip(const RasterSurface& surface, PelRect rect) {
    int left = std::max(rect.x, 0);
    int bottom = std::max(rect.y, 0);
    int right = std::min(rect.x + rect.width, surface.width);
    int top = std::min(rect.y + rect.height, surface.height);
    if (right <= left || top <= bottom) return {};
    return {left, bottom, right - left, top - bottom};
}

bool Inside(const RasterSurface& surface, int x, int y) {
    return x >= 0 && y >= 0 && x < surface.width && y < surface.height;
}

uint32_t& Pel(RasterSurface& surface, int x, int y) {
    return surface.pels[size_t(StorageRow(surface, y)) * surface.width + x];
}

void DrawGlyph(RasterSurface& surface, int x, int y, const FontFace& face, int bank, int code,
               uint32_t foreground, uint32_t background) {
    PelRect cell = Clip(surface, {x, y, face.cellWidth, face.cellHeight});
    const uint8_t* rows = GlyphRows(face, bank, code);
    int rowBytes = GlyphRowBytes(face);
    for (int wy = cell.y; wy < cell.y + cell.height; ++wy) {
        const uint8_t* bits = rows ? rows + (y + face.cellHeight - 1 - wy) * rowBytes : nullptr;
        uint32_t* out = &Pel(surface, cell.x, wy);
        for (int column = cell.x - x; column < cell.x - x + cell.width; ++column)
            *out++ = bits && (bits[column / 8] & (0x80 >> (column % 8))) ? foreground : background;
    }
}

}  // namespace

int CreateSurface(RasterSurface& surface, int width, int height) {
    DestroySurface(surface);
    if (width < 1 || height < 1 || width > SURFACE_MAX_SIDE || height > SURFACE_MAX_SIDE) return 0;
    surface.width = width;
    surface.height = height;
    surface.pels.assign(size_t(width) * height, 0);
    return 1;
}

void DestroySurface(RasterSurface& surface) { surface = RasterSurface{}; }

uint32_t PelAt(const RasterSurface& surface, int x, int y) {
    if (!Inside(surface, x, y)) return 0;
    return surface.pels[size_t(StorageRow(surface, y)) * surface.width + x];
}

void FillRect(RasterSurface& surface, PelRect rect, uint32_t rgb) {
    PelRect clipped = Clip(surface, rect);
    for (int y = clipped.y; y < clipped.y + clipped.height; ++y)
        std::fill_n(&Pel(surface, clipped.x, y), clipped.width, rgb);
}

void DrawChars(RasterSurface& surface, int x, int y, const FontFace& face, int bank, const uint8_t* codes,
               int count, uint32_t foreground, uint32_t background) {
    for (int i = 0; i < count; ++i)
        DrawGlyph(surface, x + i * face.cellWidth, y, face, bank, codes[i], foreground, background);
}

void StretchCopy(RasterSurface& dst, PelRect to, const RasterSurface& src, PelRect from) {
    if (to.width <= 0 || to.height <= 0 || from.width <= 0 || from.height <= 0) return;
    PelRect clipped = Clip(dst, to);
    for (int y = clipped.y; y < clipped.y + clipped.height; ++y) {
        int sy = from.y + int(int64_t(y - to.y) * from.height / to.height);
        for (int x = clipped.x; x < clipped.x + clipped.width; ++x) {
            int sx = from.x + int(int64_t(x - to.x) * from.width / to.width);
            if (Inside(src, sx, sy)) Pel(dst, x, y) = PelAt(src, sx, sy);
        }
    }
}

void CopyRect(RasterSurface& dst, int x, int y, const RasterSurface& src, PelRect from) {
    // Only the part of `from` that exists in src is copied, to the matching place in dst.
    PelRect source = Clip(src, from);
    if (source.width == 0) return;
    int dx = x + (source.x - from.x);
    int dy = y + (source.y - from.y);
    std::vector<uint32_t> held;   // taken first, so that an overlapping copy reads the old pels
    held.reserve(size_t(source.width) * source.height);
    for (int row = 0; row < source.height; ++row)
        for (int column = 0; column < source.width; ++column)
            held.push_back(PelAt(src, source.x + column, source.y + row));
    for (int row = 0; row < source.height; ++row)
        for (int column = 0; column < source.width; ++column)
            if (Inside(dst, dx + column, dy + row))
                Pel(dst, dx + column, dy + row) = held[size_t(row) * source.width + column];
}

void BlitIndexed(RasterSurface& dst, int x, int y, const uint8_t* indices, int stride, int width, int height,
                 const uint32_t (&palette)[PALETTE_SIZE]) {
    if (!indices) return;
    for (int row = 0; row < height; ++row) {
        int wy = y + height - 1 - row;   // bitmap rows run from the top
        for (int column = 0; column < width; ++column)
            if (Inside(dst, x + column, wy))
                Pel(dst, x + column, wy) = palette[indices[size_t(row) * stride + column] & (PALETTE_SIZE - 1)];
    }
}

}  // namespace kvd
