// The conversions from the stored DRCS planes to 12 × 12 patterns.
#include <cstring>

#include "rastel/Pattern.h"
#include "rastel/Rastel.h"

namespace kvd {

namespace {

// Doubles each of six pels: pel k (bit 5 - k) becomes columns 2k and 2k + 1 (bits 11 - 2k, 10 - 2k).
uint16_t DoublePels(unsigned six)
{
    uint16_t twelve = 0;
    for (int k = 0; k < 6; ++k)
        if (six & (0x20u >> k)) twelve |= uint16_t(0xC00u >> (2 * k));
    return twelve;
}

uint16_t Row6(const uint8_t* row) { return DoublePels((row[0] & 0x07) << 3 | (row[1] & 0x07)); }

uint16_t Row12(const uint8_t* row) { return uint16_t(((row[0] & 0x3F) << 6) | (row[1] & 0x3F)); }

int Convert(RastelWorkArea* work, const uint8_t* planes, int rows, int depth, uint16_t (*rowOf)(const uint8_t*))
{
    int patternRows = PatternRows(rows);
    if (!work || !planes || !patternRows || !DepthValid(depth)) return 0;
    int repeat = patternRows / rows;  // 2 for characters of 6 and 5 rows
    std::memset(work, 0, sizeof *work);
    for (int plane = 0; plane < depth; ++plane)
        for (int row = 0; row < patternRows; ++row)
            work->rows[plane][row] = rowOf(planes + plane * kRastelPlaneBytes + 2 * (row / repeat));
    return 1;
}

}  // namespace

extern "C" int RASTEL_Convert6To12(RastelWorkArea* work, const uint8_t* planes, int rows, int depth)
{
    return Convert(work, planes, rows, depth, Row6);
}

extern "C" int RASTEL_Convert12To12(RastelWorkArea* work, const uint8_t* planes, int rows, int depth)
{
    return Convert(work, planes, rows, depth, Row12);
}

}  // namespace kvd
