// Patterns to colour indices, for two, four and sixteen colours, and the DCLUT they use.
#include "rastel/Pattern.h"
#include "rastel/Rastel.h"

namespace kvd {

namespace {

// In the four-colour writer this index stands for "no colour of its own" and gives way to the row
// colour.
constexpr int kDefaultBackground = 8;

// Pel value to colour index for the four-colour writer alone. It starts as the identity and is
// shared by all calls, so RASTEL_DefDCLUT must run before the writes it is meant to affect; pixels
// already written keep their indices.
uint16_t g_dclut[4] = {0, 1, 2, 3};

// The value of pattern pel (row, column) over the first `planes` planes, plane 0 the low bit.
int PelValue(const RastelWorkArea* work, int planes, int row, int column)
{
    // Column 0 is bit 11 (0x800) of the row word. With two planes, a pel clear in plane 0 and set
    // in plane 1 gives 2.
    int value = 0;
    for (int plane = 0; plane < planes; ++plane)
        if (work->rows[plane][row] & (0x800u >> column)) value |= 1 << plane;
    return value;
}

bool ColourValid(int colour) { return colour >= 0 && colour <= 31; }

// Fills the pixel area from a map of pel values to colour indices.
int Write(const RastelWorkArea* work, int rows, RastelPixelArea* pixels, int planes, const int* colourOf)
{
    // A row count for which PatternRows gives 0 is refused together with null pointers, before any
    // pel is touched.
    int patternRows = PatternRows(rows);
    if (!work || !pixels || !patternRows) return 0;
    // colourOf needs 1 << planes entries, because PelValue can give any value below that. Rows
    // from patternRows on keep their old content.
    for (int row = 0; row < patternRows; ++row)
        for (int column = 0; column < kRastelPatternSize; ++column)
            pixels->pels[row][column] = uint8_t(colourOf[PelValue(work, planes, row, column)]);
    return 1;
}

}  // namespace

extern "C" int RASTEL_WriteMonoBitmap(const RastelWorkArea* work, int rows, RastelPixelArea* pixels, int foreground,
                                      int background, int underline)
{
    // Both colours are checked before the first write, so a refused colour leaves the pixel area
    // unchanged.
    if (!ColourValid(foreground) || !ColourValid(background)) return 0;
    const int colourOf[2] = {background, foreground};
    if (!Write(work, rows, pixels, 1, colourOf)) return 0;
    // The underline replaces the last pattern row after the pattern is drawn, whatever pels were
    // there. Write has already refused a row count of zero, so the index does not fall below 0.
    if (underline) {
        for (uint8_t& pel : pixels->pels[PatternRows(rows) - 1]) pel = uint8_t(foreground);
    }
    return 1;
}

extern "C" int RASTEL_Write4ColBitmap(const RastelWorkArea* work, int rows, RastelPixelArea* pixels, int background,
                                      int rowColour)
{
    if (!ColourValid(background) || !ColourValid(rowColour)) return 0;
    // With background 8 and row colour 4, a DCLUT entry of 8 comes out as 4; with background 1 it
    // comes out as 1. If both are 8, the index stays 8.
    int seeThrough = background == kDefaultBackground ? rowColour : background;
    int colourOf[4];
    for (int value = 0; value < 4; ++value) {
        // Only the low five bits count, which keeps the index within 0 to 31. An entry of 0x28
        // becomes 8 and is then replaced like a plain 8.
        int colour = g_dclut[value] & 0x1F;
        colourOf[value] = colour == kDefaultBackground ? seeThrough : colour;
    }
    return Write(work, rows, pixels, 2, colourOf);
}

extern "C" int RASTEL_Write16ColBitmap(const RastelWorkArea* work, int rows, RastelPixelArea* pixels)
{
    int colourOf[16];
    // Sixteen-colour pels bypass the DCLUT and use the upper half of the indices: value 0 gives
    // 16, value 15 gives 31.
    for (int value = 0; value < 16; ++value) colourOf[value] = 16 + value;
    return Write(work, rows, pixels, 4, colourOf);
}

extern "C" int RASTEL_DefDCLUT(const uint16_t* dclut)
{
    if (!dclut) return 0;
    // The four entries are copied, so the caller's array need not outlive the call. They are
    // stored unchecked and masked when used.
    for (int i = 0; i < 4; ++i) g_dclut[i] = dclut[i];
    return 1;
}

}  // namespace kvd
