// Scaling a pixel area to the cell size by the DRCS scaling tables.
#include <cstring>

#include "rastel/Rastel.h"

namespace kvd {

namespace {

bool FactorValid(int factor) { return factor == 1 || factor == 2; }

// The total of n non-negative sizes, or -1 when one is negative.
int Total(const int* sizes, int n)
{
    int total = 0;
    for (int i = 0; i < n; ++i) {
        if (sizes[i] < 0) return -1;
        total += sizes[i];
    }
    return total;
}

// The pattern column each pel of an output row shows, into scratch; returns the row's width.
int ColumnMap(uint8_t* scratch, const int* columnWidths, int widthFactor)
{
    int x = 0;
    for (int column = 0; column < kRastelPatternSize; ++column)
        for (int k = columnWidths[column] * widthFactor; k > 0; --k) scratch[x++] = uint8_t(column);
    return x;
}

}  // namespace

extern "C" int RASTEL_StretchBitmap(uint8_t* scratch, uint8_t* destination, const RastelPixelArea* pixels,
                                    int sourceRows, const int* columnWidths, const int* rowHeights, int heightFactor,
                                    int widthFactor, int destinationWidth)
{
    if (!scratch || !destination || !pixels || !columnWidths || !rowHeights) return 0;
    if ((sourceRows != 12 && sourceRows != 10) || !FactorValid(heightFactor) || !FactorValid(widthFactor)) return 0;
    int width = Total(columnWidths, kRastelPatternSize);
    if (width < 0 || Total(rowHeights, sourceRows) < 0 || width * widthFactor > destinationWidth) return 0;
    // Each source row is widened once, into its first line, through the map of columns made
    // once a call; its other lines copy that one.
    const int pels = ColumnMap(scratch, columnWidths, widthFactor);
    uint8_t* out = destination;
    for (int row = 0; row < sourceRows; ++row) {
        const int lines = rowHeights[row] * heightFactor;
        if (lines == 0) continue;
        const uint8_t* source = pixels->pels[row];
        for (int x = 0; x < pels; ++x) out[x] = source[scratch[x]];
        for (int line = 1; line < lines; ++line) std::memcpy(out + line * destinationWidth, out, size_t(pels));
        out += lines * destinationWidth;
    }
    return 1;
}

}  // namespace kvd
