// The cells a run of characters writes straight, one row at a time: each cell of the kind the
// run looks for keeps some bits of both its words and takes the run's look and its character.
// Where the processor has AVX2, four cells are tested and written at a step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "decoder/ScreenCell.h"

namespace kvd {

// What a run makes of both words of a cell at once (word 1 in the low half): a cell is of the
// look's kind while its bits under test are those wanted; such a cell keeps the bits of keep and
// takes those of set.
struct RunLook {
    uint64_t keep, set, test, want;
};

// The first cells of count from cells written with look, as long as they are of its kind; returns
// how many. With kMarks the marks of each cell written (marks, four bytes a cell, unaligned in the
// page image) are cleared with it. The bits a look keeps, those it sets and those of a character
// lie apart, so they are added. Where the kind wants no bit under test, two cells are tested
// and written at a time while both are of it.
template <bool kMarks, typename BitsAt>
[[gnu::always_inline]] inline size_t StoreCellsOfKind(ScreenCell* cells, uint8_t* marks, size_t count,
                                                      const RunLook look, const BitsAt bitsAt)
{
    size_t n = 0;
    if (look.want == 0) {
        for (; n + 2 <= count; n += 2) {
            uint64_t words[2];
            std::memcpy(words, &cells[n], sizeof words);
            if ((words[0] | words[1]) & look.test) break;
            words[0] = (words[0] & look.keep) + look.set + bitsAt(n);
            words[1] = (words[1] & look.keep) + look.set + bitsAt(n + 1);
            std::memcpy(&cells[n], words, sizeof words);
            if constexpr (kMarks) std::memset(marks + 4 * n, 0, 8);
        }
    }
    for (; n < count; ++n) {
        uint64_t words;
        std::memcpy(&words, &cells[n], sizeof words);
        if ((words & look.test) != look.want) break;
        words = (words & look.keep) + look.set + bitsAt(n);
        std::memcpy(&cells[n], &words, sizeof words);
        if constexpr (kMarks) std::memset(marks + 4 * n, 0, 4);
    }
    return n;
}

// A byte of a run, added to the set bits of its half (glBits below 0x80, grBits from 0x80 on,
// where bit 7 is lost in the sum): its cell's code and set.
inline uint32_t AddedRunByte(uint8_t b, uint32_t glBits, uint32_t grBits)
{
    return b < 0x80 ? b + glBits : b - 0x80u + grBits;
}

#if defined(__x86_64__)
// Whether the processor has AVX2, so that the block writes below may be called.
inline bool RunCellsInBlocks() { return __builtin_cpu_supports("avx2"); }

// StoreCellsOfKind for four cells or more and a look that wants no bit under test, four cells at
// a step, with marks cleared unless null: the characters of bytes (AddedRunByte), or one
// character's bits.
size_t StoreRunByteBlocks(ScreenCell* cells, uint8_t* marks, size_t count, const RunLook& look, const uint8_t* bytes,
                          uint32_t glBits, uint32_t grBits);
size_t StoreRepeatedBlocks(ScreenCell* cells, uint8_t* marks, size_t count, const RunLook& look, uint32_t bits);
#else
inline bool RunCellsInBlocks() { return false; }
inline size_t StoreRunByteBlocks(ScreenCell*, uint8_t*, size_t, const RunLook&, const uint8_t*, uint32_t, uint32_t)
{
    return 0;
}
inline size_t StoreRepeatedBlocks(ScreenCell*, uint8_t*, size_t, const RunLook&, uint32_t) { return 0; }
#endif

}  // namespace kvd
