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
// a byte each, four pels to a word (the first in the lowest byte).
void PelQuads(const RastelWorkArea* work, int planes, int row, uint32_t (&quads)[3])
{
    quads[0] = quads[1] = quads[2] = 0;
    for (int plane = 0; plane < planes; ++plane) {
        const unsigned mask = work->rows[plane][row];
        for (int quad = 0; quad < 3; ++quad) quads[quad] |= kSpread[mask >> (8 - 4 * quad) & 15] << plane;
    }
}

bool ColourValid(int colour) { return colour >= 0 && colour <= 31; }

// Fills the pixel area, four pels at a time: colours turns a word of four values into a word of
// four colour indices.
template <typename Colours>
int Write(const RastelWorkArea* work, int rows, RastelPixelArea* pixels, int planes, Colours colours)
{
    int patternRows = PatternRows(rows);
    if (!work || !pixels || !patternRows) return 0;
    uint32_t quads[3];
    for (int row = 0; row < patternRows; ++row) {
        PelQuads(work, planes, row, quads);
        for (int quad = 0; quad < 3; ++quad) {
            const uint32_t indices = colours(quads[quad]);
            for (int k = 0; k < 4; ++k) pixels->pels[row][4 * quad + k] = uint8_t(indices >> 8 * k);
        }
    }
    return 1;
}

}  // namespace

extern "C" int RASTEL_WriteMonoBitmap(const RastelWorkArea* work, int rows, RastelPixelArea* pixels, int foreground,
                                      int background, int underline)
{
    if (!ColourValid(foreground) || !ColourValid(background)) return 0;
    // Values are 0 or 1: each byte of a word picks one of the two by a multiplication.
    const uint32_t toggle = uint32_t(foreground ^ background);
    const uint32_t clear = uint32_t(background) * 0x01010101u;
    if (!Write(work, rows, pixels, 1, [=](uint32_t values) { return values * toggle ^ clear; })) return 0;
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
    return Write(work, rows, pixels, 2, [&](uint32_t values) {
        uint32_t indices = 0;
        for (int k = 0; k < 4; ++k) indices |= uint32_t(colourOf[values >> 8 * k & 3]) << 8 * k;
        return indices;
    });
}

extern "C" int RASTEL_Write16ColBitmap(const RastelWorkArea* work, int rows, RastelPixelArea* pixels)
{
    return Write(work, rows, pixels, 4, [](uint32_t values) { return values + 0x10101010u; });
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
