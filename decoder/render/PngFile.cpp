#include "decoder/render/PngFile.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "common/platform/Platform.h"
#include "common/profile/AtomicFile.h"

namespace kvd {

namespace {

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// libpng's own handlers print to the terminal; its complaints go to the trace instead.
void PngError(png_structp png, png_const_charp message)
{
    Trace("PNG: %s", message);
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp message) { Trace("PNG: %s", message); }

// The pels as palette indices when the surface has at most 256 colours (a rendered page has
// at most 32 plus the frame), which makes the file a third of the size and far cheaper to pack.
struct IndexedPels {
    std::vector<png_color> palette;
    std::vector<png_byte> indices;  // width × height, top row first
};

bool IndexPels(const RasterSurface& surface, IndexedPels& out)
{
    constexpr size_t kSlots = 1024;  // open addressing, never more than a quarter full
    std::vector<uint32_t> keys(kSlots, 0xFFFFFFFFu);
    std::vector<png_byte> values(kSlots);
    out.indices.resize(surface.pels.size());
    uint32_t last = 0xFFFFFFFFu;
    png_byte lastIndex = 0;
    for (size_t i = 0; i < surface.pels.size(); ++i) {
        const uint32_t rgb = surface.pels[i] & 0xFFFFFF;
        if (rgb != last) {
            size_t slot = (rgb * 2654435761u) >> 22;
            while (keys[slot] != rgb && keys[slot] != 0xFFFFFFFFu) slot = (slot + 1) % kSlots;
            if (keys[slot] != rgb) {
                if (out.palette.size() == 256) return false;
                keys[slot] = rgb;
                values[slot] = png_byte(out.palette.size());
                out.palette.push_back({png_byte(rgb >> 16), png_byte(rgb >> 8), png_byte(rgb)});
            }
            last = rgb;
            lastIndex = values[slot];
        }
        out.indices[i] = lastIndex;
    }
    return true;
}

std::vector<png_byte> RgbPels(const RasterSurface& surface)
{
    std::vector<png_byte> rgb(surface.pels.size() * 3);
    for (size_t i = 0; i < surface.pels.size(); ++i) {
        rgb[3 * i] = png_byte(surface.pels[i] >> 16);
        rgb[3 * i + 1] = png_byte(surface.pels[i] >> 8);
        rgb[3 * i + 2] = png_byte(surface.pels[i]);
    }
    return rgb;
}

// The fewest bits per index that hold every palette entry: fewer bytes are cheaper to pack.
int IndexDepth(size_t colours) { return colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8; }

size_t RowBytes(int width, bool indexed, int depth)
{
    return indexed ? (size_t(width) * depth + 7) / 8 : size_t(width) * 3;
}

// Packs one row of one index a byte into depth bits an index, left-most index in the high bits.
template <int depth>
void PackRow(const png_byte* in, int width, png_byte* out)
{
    constexpr int kPerByte = 8 / depth;
    for (int x = 0; x < width; x += kPerByte) {
        unsigned byte = 0;
        for (int k = 0; k < kPerByte; ++k) byte = byte << depth | (x + k < width ? in[x + k] : 0u);
        *out++ = png_byte(byte);
    }
}

std::vector<png_byte> PackIndices(const RasterSurface& surface, const std::vector<png_byte>& indices, int depth)
{
    if (depth == 8) return indices;
    const size_t stride = RowBytes(surface.width, true, depth);
    auto pack = depth == 1 ? PackRow<1> : depth == 2 ? PackRow<2> : PackRow<4>;
    std::vector<png_byte> packed(stride * surface.height);
    for (int row = 0; row < surface.height; ++row)
        pack(&indices[size_t(row) * surface.width], surface.width, &packed[row * stride]);
    return packed;
}

// libpng reports errors by longjmp, so nothing with a destructor may live in these two frames.
// A palette of at most 256 entries makes an indexed image, none an RGB one; either way the rows
// go out unfiltered at zlib's fastest level, as flat page colours pack well without more effort.
bool EncodeRows(FILE* file, const RasterSurface& surface, const png_byte* pels, const std::vector<png_color>& palette,
                int depth)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    const bool indexed = !palette.empty();
    png_set_IHDR(png, info, png_uint_32(surface.width), png_uint_32(surface.height), depth,
                 indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (indexed) png_set_PLTE(png, info, palette.data(), int(palette.size()));
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    const size_t stride = RowBytes(surface.width, indexed, depth);
    for (int row = 0; row < surface.height; ++row) png_write_row(png, pels + size_t(row) * stride);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool DecodeRows(FILE* file, int& width, int& height, std::vector<png_byte>& rgb)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_user_limits(png, kSurfaceMaxSide, kSurfaceMaxSide);
    png_init_io(png, file);
    png_read_png(png, info,
                 PNG_TRANSFORM_STRIP_16 | PNG_TRANSFORM_PACKING | PNG_TRANSFORM_EXPAND | PNG_TRANSFORM_STRIP_ALPHA |
                     PNG_TRANSFORM_GRAY_TO_RGB,
                 nullptr);
    width = int(png_get_image_width(png, info));
    height = int(png_get_image_height(png, info));
    png_bytepp rows = png_get_rows(png, info);
    rgb.resize(size_t(width) * height * 3);
    for (int y = 0; y < height; ++y)
        std::copy(rows[y], rows[y] + size_t(width) * 3, rgb.begin() + size_t(y) * width * 3);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

int WritePng(const RasterSurface& surface, const std::string& path)
{
    if (surface.width < 1 || surface.height < 1) return 0;
    IndexedPels indexed;
    std::vector<png_byte> pels;
    int depth = 8;
    if (IndexPels(surface, indexed)) {
        depth = IndexDepth(indexed.palette.size());
        pels = PackIndices(surface, indexed.indices, depth);
    } else {
        indexed.palette.clear();
        pels = RgbPels(surface);
    }
    // Encoded in memory and written whole, so that a failed save leaves an older file of that name as it was.
    char* encoded = nullptr;
    size_t length = 0;
    bool written = false;
    {
        File memory(open_memstream(&encoded, &length));
        if (!memory) return 0;
        written = EncodeRows(memory.get(), surface, pels.data(), indexed.palette, depth);
        written = std::fflush(memory.get()) == 0 && written;
    }
    written = written && WriteFileAtomically(path, std::string_view(encoded, length));
    std::free(encoded);
    return written ? 1 : 0;
}

int ReadPng(const std::string& path, RasterSurface& surface)
{
    DestroySurface(surface);
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) return 0;
    int width = 0;
    int height = 0;
    std::vector<png_byte> rgb;
    if (!DecodeRows(file.get(), width, height, rgb) || !CreateSurface(surface, width, height)) return 0;
    for (size_t i = 0; i < surface.pels.size(); ++i)
        surface.pels[i] = uint32_t(rgb[3 * i]) << 16 | uint32_t(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
    return 1;
}

}  // namespace kvd
