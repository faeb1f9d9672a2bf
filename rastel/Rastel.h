// RASTEL.DLL: the raster library that turns redefinable characters (DRCS) into pels. It is loaded
// at start-up from the program directory by the names of its seven entries (RastelLibrary.h) and
// shares nothing with the program but these calls and the three memory formats below.
//
// DRCS planes (what the page model stores, passed as `planes`): four planes of 24 bytes, two bytes
// per pixel row. A 12-pel-wide character keeps six pels in the low six bits of each byte, the
// left-most pel in bit 5 of the first byte. A 6-pel-wide character keeps three pels in the low
// three bits of each byte: pels 0 to 2 in bits 2 to 0 of the first byte, pels 3 to 5 in bits 2 to
// 0 of the second (the interpreter splits each pattern byte so).
//
// Work area: the character converted to a 12 × 12 pattern, one 16-bit mask per plane and row, the
// left-most of the 12 pattern columns in bit 11. A 6-pel-wide character has each pel doubled;
// a character of 6 or 5 rows has each row doubled, so patterns have 12 rows (characters of 12 or
// 6 rows) or 10 rows (characters of 10 or 5 rows).
//
// Pixel area: 12 rows of 12 colour indices (0 .. 31) of the colour table, rows from the top.
//
// Stretched output: 8-bit colour indices, rows from the top, the row stride given by the caller.
//
// Every entry returns 1 when it did its work and 0 when an argument was out of range (then it
// writes nothing).
#pragma once

#include <cstdint>

namespace kvd {

constexpr int kRastelPlanes = 4;
constexpr int kRastelPlaneBytes = 24;
constexpr int kRastelPatternSize = 12;

struct RastelWorkArea {
    uint16_t rows[kRastelPlanes][kRastelPatternSize];
};

struct RastelPixelArea {
    uint8_t pels[kRastelPatternSize][kRastelPatternSize];
};

extern "C" {

// Converts `depth` (1, 2 or 4) planes of a character of `rows` pixel rows (12, 10, 6 or 5).
typedef int (*RastelConvertFn)(RastelWorkArea* work, const uint8_t* planes, int rows, int depth);

// Two colours: set pels take the foreground, clear ones the background; with `underline` the
// bottom pattern row is all foreground.
typedef int (*RastelWriteMonoFn)(const RastelWorkArea* work, int rows, RastelPixelArea* pixels, int foreground,
                                 int background, int underline);

// Four colours from planes 0 and 1 (plane 0 the low bit) through the DCLUT. A DCLUT entry naming
// colour 8, the default background, shows the background instead, or the row colour when the
// background is 8 as well.
typedef int (*RastelWrite4ColFn)(const RastelWorkArea* work, int rows, RastelPixelArea* pixels, int background,
                                 int rowColour);

// Sixteen colours from planes 0 to 3 (plane 0 the low bit): value v takes colour index 16 + v.
typedef int (*RastelWrite16ColFn)(const RastelWorkArea* work, int rows, RastelPixelArea* pixels);

// Scales `sourceRows` (12 or 10) rows of the pixel area into `destination`: pattern column i
// becomes columnWidths[i] × widthFactor pels, row j rowHeights[j] × heightFactor rows (factors 1
// or 2). `scratch` must hold one output row. The output must fit destinationWidth.
typedef int (*RastelStretchFn)(uint8_t* scratch, uint8_t* destination, const RastelPixelArea* pixels, int sourceRows,
                               const int* columnWidths, const int* rowHeights, int heightFactor, int widthFactor,
                               int destinationWidth);

// Takes the four DCLUT entries (colour indices, low five bits used) for later four-colour writes.
typedef int (*RastelDefDclutFn)(const uint16_t* dclut);

#ifdef RASTEL_BUILDING
#define RASTEL_API __attribute__((visibility("default")))
RASTEL_API int RASTEL_Convert6To12(RastelWorkArea* work, const uint8_t* planes, int rows, int depth);
RASTEL_API int RASTEL_Convert12To12(RastelWorkArea* work, const uint8_t* planes, int rows, int depth);
RASTEL_API int RASTEL_WriteMonoBitmap(const RastelWorkArea* work, int rows, RastelPixelArea* pixels, int foreground,
                                      int background, int underline);
RASTEL_API int RASTEL_Write4ColBitmap(const RastelWorkArea* work, int rows, RastelPixelArea* pixels, int background,
                                      int rowColour);
RASTEL_API int RASTEL_Write16ColBitmap(const RastelWorkArea* work, int rows, RastelPixelArea* pixels);
RASTEL_API int RASTEL_StretchBitmap(uint8_t* scratch, uint8_t* destination, const RastelPixelArea* pixels,
                                    int sourceRows, const int* columnWidths, const int* rowHeights, int heightFactor,
                                    int widthFactor, int destinationWidth);
RASTEL_API int RASTEL_DefDCLUT(const uint16_t* dclut);
#endif

}  // extern "C"

}  // namespace kvd
