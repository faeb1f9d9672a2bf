// The two bitmap file formats of the page export: OS/2 2.x (a 78-byte header) and Windows 3.x (a
// 58-byte header), both over the same 24-bit pixel data, and a PNG of the same picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pages/export/WindowCapture.h"

namespace kvd {

constexpr int kOs2BitmapHeader = 78;
constexpr int kWindowsBitmapHeader = 58;

// Message numbers of the export failures.
enum BitmapExportMessage : int {
    BITMAP_SAVED = 0,
    MSG_BITMAP_NO_MEMORY = 120,  // the picture could not be captured
    MSG_BITMAP_NOT_SAVED = 121,  // the file was not created or not completely written
};

std::vector<uint8_t> Os2BitmapFile(const Bitmap24& bitmap);
std::vector<uint8_t> WindowsBitmapFile(const Bitmap24& bitmap);

// The whole decoder window as it shows the page now.
bool CaptureDecoderWindow(Bitmap24& bitmap);

// Export of the decoder window: the surface is brought to the page (DrawPageForPicture), captured
// whole and written. The result is BITMAP_SAVED or the number of the message the caller shows
// (MessageById).
int SaveOs2Bitmap(const std::string& path);
int SaveWindowsBitmap(const std::string& path);
int SavePngBitmap(const std::string& path);

}  // namespace kvd
