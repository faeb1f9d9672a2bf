// Patterns to colour indices, for two, four and sixteen colours, and the DCLUT they use.
#include "rastel/Pattern.h"
#include "rastel/Rastel.h"

namespace kvd {

namespace {

constexpr int kDefaultBackground = 8;

uint16_t g_dclut[4] = {0, 1, 2, 3};

// Four mask bits spread to four bytes, the highest bit to the first byte.
constexpr uint32_t SpreadNibble(unsigned nibble)
{
    return (nibble >> 3 & 1) | (nibble >> 2 & 1) << 8 | (nibble >> 1 & 1) << 16 | (nibble & 1) << 24;
}

constexpr uint32_t kSpread[16] = {SpreadNibble(0),  SpreadNibble(1),  SpreadNibble(2),  SpreadNibble(3),
                                  SpreadNibble(4),  SpreadNibble(5),  SpreadNibble(6),  SpreadNibble(7),
                                  SpreadNibble(8),  SpreadNibble(9),  SpreadNibble(10), SpreadNibble(11),
                                  SpreadNibble(12), SpreadNibble(13), SpreadNibble(14), SpreadNibble(15)};

// The values of a pattern row's twelve pels over the first `planes` planes, plane 0 the low bit,
// four pels at a time.
void PelValues(const RastelWorkArea* work, int planes, int row, uint8_t (&values)[kRastelPatternSize])
{
    uint32_t quads[3] = {};
    for (int plane = 0; plane < planes; ++plane) {
        const unsigned mask = work->rows[plane][row];
        for (int quad = 0; quad < 3; ++quad) quads[quad] |= kSpread[mask >> (8 - 4 * quad) & 15] << plane;
    }
    for (int quad = 0; quad < 3; ++quad)
        for (int k = 0; k < 4; ++k) values[4 * quad + k] = uint8_t(quads[quad] >> 8 * k);
}

bool ColourValid(int colour) { return colour >= 0 && colour <= 31; }

// Fills the pixel area from a map of pel values to colour indices.
int Write(const RastelWorkArea* work, int rows, RastelPixelArea* pixels, int planes, const int* colourOf)
{
    int patternRows = PatternRows(rows);
    if (!work || !pixels || !patternRows) return 0;
    uint8_t values[kRastelPatternSize];
    for (int row = 0; row < patternRows; ++row) {
        PelValues(work, planes, row, values);
        for (int column = 0; column < kRastelPatternSize; ++column)
            pixels->pels[row][column] = uint8_t(colourOf[values[column]]);
    }
    return 1;
}

}  // namespace

extern "C" int RASTEL_WriteMonoBitmap(const RastelWorkArea* work, int rows, RastelPixelArea* pixels, int foreground,
                                      int background, int underline)
{
    if (!ColourValid(foreground) || !ColourValid(background)) return 0;
    const int colourOf[2] = {background, foreground};
    if (!Write(work, rows, pixels, 1, colourOf)) return 0;
    if (underline) {
        for (uint8_t& pel : pixels->pels[PatternRows(rows) - 1]) pel = uint8_t(foreground);
    }
    return 1;
}

extern "C" int RASTEL_Write4ColBitmap(const RastelWorkArea* work, int rows, RastelPixelArea* pixels, int background,
                                      int rowColour)
{
    if (!ColourValid(background) || !ColourValid(rowColour)) return 0;
    int seeThrough = background == kDefaultBackground ? rowColour : background;
    int colourOf[4];
    for (int value = 0; value < 4; ++value) {
        int colour = g_dclut[value] & 0x1F;
        colourOf[value] = colour == kDefaultBackground ? seeThrough : colour;
    }
    return Write(work, rows, pixels, 2, colourOf);
}

extern "C" int RASTEL_Write16ColBitmap(const RastelWorkArea* work, int rows, RastelPixelArea* pixels)
{
    int colourOf[16];
    for (int value = 0; value < 16; ++value) colourOf[value] = 16 + value;
    return Write(work, rows, pixels, 4, colourOf);
}

extern "C" int RASTEL_DefDCLUT(const uint16_t* dclut)
{
    if (!dclut) return 0;
    for (int i = 0; i < 4; ++i) g_dclut[i] = dclut[i];
    return 1;
}

}  // namespace kvd
