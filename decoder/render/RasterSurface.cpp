#include "decoder/render/RasterSurface.h"

#include <algorithm>
#include <cstring>

namespace kvd {

namespace {

// The part of a rectangle that lies on the surface.
PelRect Clip(const RasterSurface& surface, PelRect rect)
{
    int left = std::max(rect.x, 0);
    int bottom = std::max(rect.y, 0);
    int right = std::min(rect.x + rect.width, surface.width);
    int top = std::min(rect.y + rect.height, surface.height);
    if (right <= left || top <= bottom) return {};
    return {left, bottom, right - left, top - bottom};
}

bool Inside(const RasterSurface& surface, int x, int y)
{
    return x >= 0 && y >= 0 && x < surface.width && y < surface.height;
}

uint32_t& Pel(RasterSurface& surface, int x, int y)
{
    return surface.pels[size_t(StorageRow(surface, y)) * surface.width + x];
}

const uint32_t* PelRow(const RasterSurface& surface, int y)
{
    return &surface.pels[size_t(StorageRow(surface, y)) * surface.width];
}

// Four pels a store: std::fill_n of 32-bit pels goes one at a time.
void FillPels(uint32_t* out, int count, uint32_t rgb)
{
    const uint32_t four[4] = {rgb, rgb, rgb, rgb};
    for (; count >= 4; count -= 4, out += 4) std::memcpy(out, four, sizeof four);
    for (; count > 0; --count) *out++ = rgb;
}

// Where each column of a stretched copy reads from: -1 where that is off the source.
std::vector<int> SourceColumns(const RasterSurface& src, PelRect to, PelRect from, PelRect clipped)
{
    std::vector<int> columns(size_t(clipped.width));
    for (int x = clipped.x; x < clipped.x + clipped.width; ++x) {
        const int sx = from.x + int(int64_t(x - to.x) * from.width / to.width);
        columns[size_t(x - clipped.x)] = sx >= 0 && sx < src.width ? sx : -1;
    }
    return columns;
}

// The pels of every four-pel pattern in the two colours of a run, made once a run, so that a glyph
// row goes out a nibble at a time instead of a bit at a time.
struct NibblePels {
    uint32_t pels[16][4];
};

NibblePels MakeNibblePels(uint32_t foreground, uint32_t background)
{
    NibblePels n;
    for (int pattern = 0; pattern < 16; ++pattern)
        for (int k = 0; k < 4; ++k) n.pels[pattern][k] = pattern & (8 >> k) ? foreground : background;
    return n;
}

// One glyph row of `width` pels (at most kFontMaxCell), left-most pel in bit 7 of its first byte.
// Four pels go out as one copy of a fixed size, which the compiler makes a few stores; only the
// last pels of a row that ends inside four go one at a time.
void GlyphRowPels(uint32_t* out, const uint8_t* bits, int width, const NibblePels& n)
{
    int x = 0;
    for (; x + 8 <= width; x += 8, ++bits) {
        std::memcpy(out + x, n.pels[*bits >> 4], sizeof n.pels[0]);
        std::memcpy(out + x + 4, n.pels[*bits & 15], sizeof n.pels[0]);
    }
    // A row of whole bytes is done: its next byte is the next row's, or past the last glyph.
    if (x == width) return;
    const uint32_t* rest = n.pels[*bits >> 4];
    if (x + 4 <= width) {
        std::memcpy(out + x, rest, sizeof n.pels[0]);
        x += 4;
        rest = n.pels[*bits & 15];
    }
    for (int k = 0; x + k < width; ++k) out[x + k] = rest[k];
}

void DrawGlyph(RasterSurface& surface, int x, int y, const FontFace& face, int bank, int code, const NibblePels& n)
{
    PelRect cell = Clip(surface, {x, y, face.cellWidth, face.cellHeight});
    const uint8_t* rows = GlyphRows(face, bank, code);
    const int rowBytes = GlyphRowBytes(face);
    const int firstColumn = cell.x - x;
    uint32_t pels[kFontMaxCell];
    for (int wy = cell.y; wy < cell.y + cell.height; ++wy) {
        uint32_t* out = &Pel(surface, cell.x, wy);
        if (!rows) {
            std::fill_n(out, cell.width, n.pels[0][0]);
            continue;
        }
        const uint8_t* bits = rows + (y + face.cellHeight - 1 - wy) * rowBytes;
        if (cell.width == face.cellWidth) {
            GlyphRowPels(out, bits, face.cellWidth, n);
        } else {
            GlyphRowPels(pels, bits, face.cellWidth, n);
            std::copy_n(pels + firstColumn, cell.width, out);
        }
    }
}

}  // namespace

int CreateSurface(RasterSurface& surface, int width, int height)
{
    DestroySurface(surface);
    if (width < 1 || height < 1 || width > kSurfaceMaxSide || height > kSurfaceMaxSide) return 0;
    surface.width = width;
    surface.height = height;
    surface.pels = decltype(surface.pels)(size_t(width) * height);  // a new block: black as calloc made it
    return 1;
}

void DestroySurface(RasterSurface& surface) { surface = RasterSurface{}; }

uint32_t PelAt(const RasterSurface& surface, int x, int y)
{
    if (!Inside(surface, x, y)) return 0;
    return surface.pels[size_t(StorageRow(surface, y)) * surface.width + x];
}

void FillRect(RasterSurface& surface, PelRect rect, uint32_t rgb)
{
    PelRect clipped = Clip(surface, rect);
    for (int y = clipped.y; y < clipped.y + clipped.height; ++y)
        FillPels(&Pel(surface, clipped.x, y), clipped.width, rgb);
}

void DrawChars(RasterSurface& surface, int x, int y, const FontFace& face, int bank, const uint8_t* codes, int count,
               uint32_t foreground, uint32_t background)
{
    const NibblePels n = MakeNibblePels(foreground, background);
    for (int i = 0; i < count; ++i) DrawGlyph(surface, x + i * face.cellWidth, y, face, bank, codes[i], n);
}

void StretchCopy(RasterSurface& dst, PelRect to, const RasterSurface& src, PelRect from)
{
    if (to.width <= 0 || to.height <= 0 || from.width <= 0 || from.height <= 0) return;
    const PelRect clipped = Clip(dst, to);
    const std::vector<int> columns = SourceColumns(src, to, from, clipped);
    for (int y = clipped.y; y < clipped.y + clipped.height; ++y) {
        const int sy = from.y + int(int64_t(y - to.y) * from.height / to.height);
        if (sy < 0 || sy >= src.height) continue;
        // Read pel by pel as the row is written: src may be dst itself.
        const uint32_t* in = PelRow(src, sy);
        uint32_t* out = &Pel(dst, clipped.x, y);
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i] >= 0) out[i] = in[columns[i]];
    }
}

void CopyRect(RasterSurface& dst, int x, int y, const RasterSurface& src, PelRect from)
{
    // Only the part of `from` that exists in src is copied, to the matching place in dst.
    PelRect source = Clip(src, from);
    if (source.width == 0) return;
    int dx = x + (source.x - from.x);
    int dy = y + (source.y - from.y);
    std::vector<uint32_t> held;  // taken first, so that an overlapping copy reads the old pels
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
                 const uint32_t (&palette)[kPaletteSize])
{
    const PelRect c = Clip(dst, {x, y, width, height});
    if (!indices || c.width == 0) return;
    for (int wy = c.y; wy < c.y + c.height; ++wy) {
        const int row = y + height - 1 - wy;  // bitmap rows run from the top
        const uint8_t* in = indices + size_t(row) * stride + (c.x - x);
        uint32_t* out = &Pel(dst, c.x, wy);
        for (int column = 0; column < c.width; ++column) out[column] = palette[in[column] & (kPaletteSize - 1)];
    }
}

}  // namespace kvd
