// The position tables of the LZHUF coder: the first 8 bits of a position
// choose its upper 6 bits (d_code) and how many bits the whole code has
// (d_len); the table lengths are 32 x 3, 48 x 4, 64 x 5, 48 x 6, 48 x 7 and
// 16 x 8 bits.
#pragma once

#include <array>
#include <cstdint>

namespace kvd {

struct LzhufPositionTables {
    std::array<uint8_t, 256> code{};
    std::array<uint8_t, 256> length{};
};

constexpr LzhufPositionTables MakeLzhufPositionTables()
{
    // Code lengths 3 to 8 and how many upper parts have each: a code of
    // length L covers 2^(8 - L) of the 256 first bytes.
    constexpr int kUppersOfLength[6] = {1, 3, 8, 12, 24, 16};
    LzhufPositionTables t;
    int index = 0, upper = 0;
    for (int l = 0; l < 6; ++l) {
        const int span = 1 << (8 - (l + 3));
        for (int u = 0; u < kUppersOfLength[l]; ++u, ++upper)
            for (int k = 0; k < span; ++k, ++index) {
                t.code[index] = static_cast<uint8_t>(upper);
                t.length[index] = static_cast<uint8_t>(l + 3);
            }
    }
    return t;
}

inline constexpr LzhufPositionTables kLzhufPositions = MakeLzhufPositionTables();

}  // namespace kvd
