/*
 * Reads a PNG into a surface by way of libpng: the rows are decoded into a plain RGB byte vector,
 * then packed into pels once the surface is made. A libpng error jumps out of the decoding and
 * comes back as false. The surface is emptied before the file is opened, so a failed read leaves
 * it empty.
 */
#include "decoder/render/PngFile.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "common/platform/Platform.h"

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

bool DecodeRows(FILE* file, int& width, int& height, std::vector<png_byte>& rgb)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A later libpng error returns here with setjmp non-zero; png and info are set before it and
    // unchanged after, so they can still be freed.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // Must precede the read, so that an oversized header fails before its rows are allocated.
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
    // Frees the decoded rows too, so they are copied out first.
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

int ReadPng(const std::string& path, RasterSurface& surface)
{
    DestroySurface(surface);
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) return 0;
    int width = 0;
    int height = 0;
    std::vector<png_byte> rgb;
    if (!DecodeRows(file.get(), width, height, rgb) || !CreateSurface(surface, width, height)) return 0;
    // Bytes 0x12, 0x34, 0x56 become the pel 0x123456.
    for (size_t i = 0; i < surface.pels.size(); ++i)
        surface.pels[i] = uint32_t(rgb[3 * i]) << 16 | uint32_t(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
    return 1;
}

}  // namespace kvd
