// Sweeps over the cells of a row that change every cell alike: two neighbouring cells at a time
// (both words of each in one lane, word 1 in the low half), as the vector unit takes them.
#pragma once

#include <cstdint>
#include <cstring>

#include "decoder/ScreenCell.h"

namespace kvd {

using CellPair = uint64_t __attribute__((vector_size(16)));

// What a sweep makes of both words of a cell: each keeps the bits of keep and takes those of set.
struct CellChange {
    uint64_t keep, set;
};

constexpr uint64_t CellWords(uint32_t w1, uint32_t w2) { return uint64_t(w2) << 32 | w1; }

constexpr CellChange InW1(uint32_t mask, uint32_t value) { return {~CellWords(mask, 0), CellWords(value & mask, 0)}; }
constexpr CellChange InW2(uint32_t mask, uint32_t value) { return {~CellWords(0, mask), CellWords(0, value & mask)}; }

// Whether word 1 of one of count cells holds a bit of bits.
inline bool AnyW1Holds(const ScreenCell* cells, int count, uint32_t bits)
{
    CellPair words = {0, 0};
    int i = 0;
    for (; i + 2 <= count; i += 2) {
        CellPair two;
        std::memcpy(&two, cells + i, sizeof two);
        words |= two;
    }
    uint64_t w = words[0] | words[1];
    if (i < count) w |= cells[i].w1;
    return (w & bits) != 0;
}

// The cells among count (at most 64) whose word 1 holds value in the bits of mask, as bits from
// bit 0 on. A lane is 1 where its masked word equals value (their difference is below 2^32, so
// only a match underflows); four cells a step, the even ones gathered in one lane, the odd ones in
// the other.
inline uint64_t CellsWhereW1(const ScreenCell* cells, int count, uint32_t mask, uint32_t value)
{
    const CellPair masks = {mask, mask}, values = {value, value};
    CellPair found = {0, 0};
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        CellPair left, right;
        std::memcpy(&left, cells + i, sizeof left);
        std::memcpy(&right, cells + i + 2, sizeof right);
        const CellPair four = (((left & masks) ^ values) - 1) >> 63 | (((right & masks) ^ values) - 1) >> 63 << 2;
        found |= four << i;
    }
    uint64_t columns = found[0] | found[1] << 1;
    for (; i < count; ++i)
        if ((cells[i].w1 & mask) == value) columns |= uint64_t(1) << i;
    return columns;
}

// Gives count cells the change (taken by value: the cells written cannot be its words), four
// cells a step.
inline void ChangeCells(ScreenCell* cells, int count, CellChange change)
{
    const CellPair keep = {change.keep, change.keep}, set = {change.set, change.set};
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        CellPair left, right;
        std::memcpy(&left, cells + i, sizeof left);
        std::memcpy(&right, cells + i + 2, sizeof right);
        left = (left & keep) | set;
        right = (right & keep) | set;
        std::memcpy(cells + i, &left, sizeof left);
        std::memcpy(cells + i + 2, &right, sizeof right);
    }
    for (; i < count; ++i) {
        uint64_t words;
        std::memcpy(&words, cells + i, sizeof words);
        words = (words & change.keep) | change.set;
        std::memcpy(cells + i, &words, sizeof words);
    }
}

}  // namespace kvd
