/*
 * Carries a reflected CRC-32 over data in pieces of any size, one table lookup per byte; the
 * caller keeps the running value, and no final complement is applied to it.
 */
#include "telesoftware/Crc32.h"

#include <array>

namespace kvd {

namespace {

constexpr std::array<uint32_t, 256> MakeTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kTable = MakeTable();

uint32_t BitReversed(uint32_t v)
{
    uint32_t r = 0;
    for (int bit = 0; bit < 32; ++bit, v >>= 1) r = (r << 1) | (v & 1);
    return r;
}

}  // namespace

uint32_t Crc32Update(uint32_t crc, const uint8_t* data, size_t n)
{
    for (size_t i = 0; i < n; ++i) crc = kTable[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

// A running value still at its start, 0xFFFFFFFF, matches check value 0.
bool Crc32MatchesCheckValue(uint32_t running, uint32_t checkValue) { return running == ~BitReversed(checkValue); }

}  // namespace kvd
