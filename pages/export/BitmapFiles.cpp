#include "pages/export/BitmapFiles.h"

#include <bit>
#include <cstddef>
#include <cstring>

#include "decoder/render/PageRenderer.h"
#include "decoder/render/PngFile.h"
#include "pages/export/WholeFile.h"

namespace kvd {

namespace {

static_assert(std::endian::native == std::endian::little, "the headers are written as they lie in memory");

#pragma pack(push, 1)
struct FileHeader {
    char type[2] = {'B', 'M'};
    // The size of the whole file: readers of the format take this field as the file's length, and
    // the size of the headers alone there makes them refuse the file or read no pels.
    uint32_t fileSize;
    uint32_t reserved6 = 0;
    uint32_t bitsOffset;
};

// The part of the info header both formats share.
struct InfoCore {
    uint32_t infoSize;
    uint32_t width;
    uint32_t height;
    uint16_t planes = 1;
    uint16_t bitCount = 24;
};

struct Os2Header {
    FileHeader file;
    InfoCore info;
    uint8_t rest[48] = {};  // compression and the rest of the 64-byte info header: all 0
};

struct WindowsHeader {
    FileHeader file;
    InfoCore info;
    uint32_t compression = 0;
    uint32_t imageSize = 0;
    uint32_t xPelsPerMetre = 0;
    uint32_t yPelsPerMetre = 0;
    uint32_t coloursUsed = 32;  // written although no colour table follows
    uint32_t coloursImportant = 32;
    uint32_t reserved54 = 0;
};
#pragma pack(pop)

static_assert(sizeof(FileHeader) == 14 && offsetof(FileHeader, bitsOffset) == 10);
static_assert(sizeof(InfoCore) == 16 && offsetof(InfoCore, bitCount) == 14);
static_assert(sizeof(Os2Header) == kOs2BitmapHeader && offsetof(Os2Header, info) == 14);
static_assert(sizeof(WindowsHeader) == kWindowsBitmapHeader && offsetof(WindowsHeader, coloursUsed) == 46 &&
              offsetof(WindowsHeader, coloursImportant) == 50);

// The header with its file and info sizes, followed by the pels.
template <typename Header>
std::vector<uint8_t> WithPixels(Header header, uint32_t infoSize, const Bitmap24& bitmap)
{
    header.file.fileSize = uint32_t(sizeof(Header) + bitmap.bits.size());
    header.file.bitsOffset = sizeof(Header);
    header.info = {infoSize, uint32_t(bitmap.width), uint32_t(bitmap.height)};
    std::vector<uint8_t> file(sizeof(Header));
    std::memcpy(file.data(), &header, sizeof(Header));
    file.insert(file.end(), bitmap.bits.begin(), bitmap.bits.end());
    return file;
}

int SaveBitmap(const std::string& path, std::vector<uint8_t> (*format)(const Bitmap24&))
{
    Bitmap24 bitmap;
    if (!CaptureDecoderWindow(bitmap)) return MSG_BITMAP_NO_MEMORY;
    const std::vector<uint8_t> file = format(bitmap);
    return WriteWholeFile(path, file.data(), file.size()) ? BITMAP_SAVED : MSG_BITMAP_NOT_SAVED;
}

}  // namespace

bool CaptureDecoderWindow(Bitmap24& bitmap)
{
    DrawPageForPicture();
    const RasterSurface& s = WindowSurface();
    return CaptureWindowBitmap({0, 0, s.width, s.height}, bitmap) == 1;
}

std::vector<uint8_t> Os2BitmapFile(const Bitmap24& bitmap) { return WithPixels(Os2Header{}, 64, bitmap); }

std::vector<uint8_t> WindowsBitmapFile(const Bitmap24& bitmap) { return WithPixels(WindowsHeader{}, 40, bitmap); }

int SaveOs2Bitmap(const std::string& path) { return SaveBitmap(path, Os2BitmapFile); }

int SaveWindowsBitmap(const std::string& path) { return SaveBitmap(path, WindowsBitmapFile); }

int SavePngBitmap(const std::string& path)
{
    DrawPageForPicture();
    if (WindowSurface().width == 0) return MSG_BITMAP_NO_MEMORY;
    return WritePng(WindowSurface(), path) ? BITMAP_SAVED : MSG_BITMAP_NOT_SAVED;
}

}  // namespace kvd
