// The conversions from the stored DRCS planes to 12 × 12 patterns.
#include <cstring>

#include "rastel/Pattern.h"
#include "rastel/Rastel.h"

namespace kvd {

namespace {

// Each of three pels doubled: pel k (bit 2 - k) becomes columns 2k and 2k + 1 (bits 5 - 2k, 4 - 2k).
constexpr uint8_t kDoubledPels[8] = {0b000000, 0b000011, 0b001100, 0b001111, 0b110000, 0b110011, 0b111100, 0b111111};

// A row of six pels, three in each byte, doubled to twelve.
uint16_t Row6(const uint8_t* row) { return uint16_t(kDoubledPels[row[0] & 0x07] << 6 | kDoubledPels[row[1] & 0x07]); }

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
