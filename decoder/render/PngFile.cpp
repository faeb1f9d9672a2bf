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
void PngError(png_structp png, png_const_charp message) {
    Trace("PNG: %s", message);
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp message) { Trace("PNG: %s", message); }

std::vector<png_byte> RgbRow(const RasterSurface& surface, int storageRow) {
    std::vector<png_byte> row(size_t(surface.width) * 3);
    const uint32_t* pels = &surface.pels[size_t(storageRow) * surface.width];
    for (int x = 0; x < surface.width; ++x) {
        row[3 * x] = png_byte(pels[x] >> 16);
        row[3 * x + 1] = png_byte(pels[x] >> 8);
        row[3 * x + 2] = png_byte(pels[x]);
    }
    return row;
}

// libpng reports errors by longjmp, so nothing with a destructor may live in these two frames.
bool EncodeRows(FILE* file, const RasterSurface& surface, png_bytep* rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(surface.width), png_uint_32(surface.height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(png, info, rows);
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool DecodeRows(FILE* file, int& width, int& height, std::vector<png_byte>& rgb) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_user_limits(png, SURFACE_MAX_SIDE, SURFACE_MAX_SIDE);
    png_init_io(png, file);
    png_read_png(png, info, PNG_TRANSFORM_STRIP_16 | PNG_TRANSFORM_PACKING | PNG_TRANSFORM_EXPAND |
                 PNG_TRANSFORM_STRIP_ALPHA | PNG_TRANSFORM_GRAY_TO_RGB, nullptr);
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

int WritePng(const RasterSurface& surface, const std::string& path) {
    if (surface.width < 1 || surface.height < 1) return 0;
    std::vector<std::vector<png_byte>> rgbRows;
    std::vector<png_bytep> rows;
    for (int row = 0; row < surface.height; ++row) rgbRows.push_back(RgbRow(surface, row));
    for (auto& row : rgbRows) rows.push_back(row.data());
    bool written = false;
    {
        File file(std::fopen(path.c_str(), "wb"));
        if (!file) return 0;
        written = EncodeRows(file.get(), surface, rows.data());
        written = std::fflush(file.get()) == 0 && written;
    }
    if (!written) std::remove(path.c_str());
    return written ? 1 : 0;
}

int ReadPng(const std::string& path, RasterSurface& surface) {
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
