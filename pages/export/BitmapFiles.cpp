#include "pages/export/BitmapFiles.h"

#include "decoder/DecoderScreen.h"
#include "decoder/render/PageRenderer.h"
#include "decoder/render/PngFile.h"
#include "pages/export/WholeFile.h"

namespace kvd {

namespace {

constexpr int OS2_INFO_HEADER = 64;
constexpr int WINDOWS_INFO_HEADER = 40;
constexpr int WINDOWS_COLOURS = 32;   // written although no colour table follows

void Put(std::vector<uint8_t>& file, size_t offset, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) file[offset + i] = uint8_t(value >> (8 * i));
}

std::vector<uint8_t> WithPixels(size_t headerSize, const Bitmap24& bitmap) {
    std::vector<uint8_t> file(headerSize, 0);
    file[0] = 'B';
    file[1] = 'M';
    file.insert(file.end(), bitmap.bits.begin(), bitmap.bits.end());
    return file;
}

int SaveBitmap(const std::string& path, std::vector<uint8_t> (*format)(const Bitmap24&)) {
    Bitmap24 bitmap;
    if (!CaptureDecoderWindow(bitmap)) return MSG_BITMAP_NO_MEMORY;
    const std::vector<uint8_t> file = format(bitmap);
    return WriteWholeFile(path, file.data(), file.size()) ? BITMAP_SAVED : MSG_BITMAP_NOT_SAVED;
}

}  // namespace

bool CaptureDecoderWindow(Bitmap24& bitmap) {
    RedrawRows(0, LastRow());
    const RasterSurface& s = WindowSurface();
    return CaptureWindowBitmap({0, 0, s.width, s.height}, bitmap) == 1;
}

std::vector<uint8_t> Os2BitmapFile(const Bitmap24& bitmap) {
    std::vector<uint8_t> file = WithPixels(OS2_BITMAP_HEADER, bitmap);
    // The size of the whole file: readers of the format take this field as the file's length, and
    // the size of the headers alone there makes them refuse the file or read no pels.
    Put(file, 2, uint32_t(file.size()), 4);
    Put(file, 10, OS2_BITMAP_HEADER, 4);
    Put(file, 14, OS2_INFO_HEADER, 4);
    Put(file, 18, uint32_t(bitmap.width), 4);
    Put(file, 22, uint32_t(bitmap.height), 4);
    Put(file, 26, 1, 2);
    Put(file, 28, 24, 2);
    return file;
}

std::vector<uint8_t> WindowsBitmapFile(const Bitmap24& bitmap) {
    std::vector<uint8_t> file = WithPixels(WINDOWS_BITMAP_HEADER, bitmap);
    Put(file, 2, uint32_t(file.size()), 4);
    Put(file, 10, WINDOWS_BITMAP_HEADER, 4);
    Put(file, 14, WINDOWS_INFO_HEADER, 4);
    Put(file, 18, uint32_t(bitmap.width), 4);
    Put(file, 22, uint32_t(bitmap.height), 4);
    Put(file, 26, 1, 2);
    Put(file, 28, 24, 2);
    Put(file, 46, WINDOWS_COLOURS, 4);
    Put(file, 50, WINDOWS_COLOURS, 4);
    return file;
}

int SaveOs2Bitmap(const std::string& path) { return SaveBitmap(path, Os2BitmapFile); }

int SaveWindowsBitmap(const std::string& path) { return SaveBitmap(path, WindowsBitmapFile); }

int SavePngBitmap(const std::string& path) {
    RedrawRows(0, LastRow());
    if (WindowSurface().width == 0) return MSG_BITMAP_NO_MEMORY;
    return WritePng(WindowSurface(), path) ? BITMAP_SAVED : MSG_BITMAP_NOT_SAVED;
}

}  // namespace kvd
