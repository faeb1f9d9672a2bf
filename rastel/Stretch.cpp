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

// One source row widened into scratch; returns its width in pels.
int WidenRow(uint8_t* scratch, const uint8_t* source, const int* columnWidths, int widthFactor)
{
    int x = 0;
    for (int column = 0; column < kRastelPatternSize; ++column) {
        // A column is a pel or two: a call to memset would cost more than the stores.
        for (int k = columnWidths[column] * widthFactor; k > 0; --k) scratch[x++] = source[column];
    }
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
    uint8_t* out = destination;
    for (int row = 0; row < sourceRows; ++row) {
        int pels = WidenRow(scratch, pixels->pels[row], columnWidths, widthFactor);
        for (int line = 0; line < rowHeights[row] * heightFactor; ++line) {
            std::memcpy(out, scratch, size_t(pels));
            out += destinationWidth;
        }
    }
    return 1;
}

}  // namespace kvd
