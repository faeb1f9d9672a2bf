// Sweeps over the cells of a row that change every cell alike: both words of a cell in one 64-bit
// lane (word 1 in the low half), as many neighbouring cells at a time as the vector unit takes.
#pragma once

#include <cstdint>
#include <cstring>

#include "decoder/ScreenCell.h"

namespace kvd {

using CellPair = uint64_t __attribute__((vector_size(16)));

// What a sweep makes of both words of a cell: each keeps the bits of keep and takes those of set.
// Applying it twice gives what applying it once does, so sweeps may take a cell twice.
struct CellChange {
    uint64_t keep, set;
};

constexpr uint64_t CellWords(uint32_t w1, uint32_t w2) { return uint64_t(w2) << 32 | w1; }

constexpr CellChange InW1(uint32_t mask, uint32_t value) { return {~CellWords(mask, 0), CellWords(value & mask, 0)}; }
constexpr CellChange InW2(uint32_t mask, uint32_t value) { return {~CellWords(0, mask), CellWords(0, value & mask)}; }

// Gives one cell the change.
inline void ChangeCell(ScreenCell& cell, CellChange change)
{
    uint64_t words;
    std::memcpy(&words, &cell, sizeof words);
    words = (words & change.keep) | change.set;
    std::memcpy(&cell, &words, sizeof words);
}

// Gives count cells the change.
void ChangeCells(ScreenCell* cells, int count, const CellChange& change);

// The marks of a row are passed as they lie in the page: 32-bit words, not aligned.

// Gives count cells the change and clears their count marks.
void ChangeCellsClearingMarks(ScreenCell* cells, void* marks, int count, const CellChange& change);

// The first column from `from` on, before end, whose marks hold a bit of mark; end if none does.
int NextMarkedColumn(const void* marks, int from, int end, uint32_t mark);

// Gives the change to the cells of a row from `from` (before end) up to the first column after
// `from` whose marks hold a bit of mark; returns that column (end if none).
int ChangeUpToMark(ScreenCell* cells, const void* marks, int from, int end, uint32_t mark, const CellChange& change);

// Whether word 1 of one of count cells holds a bit of bits.
bool AnyW1Holds(const ScreenCell* cells, int count, uint32_t bits);

// The cells among count (at most 64) whose word 1 holds value in the bits of mask, as bits from
// bit 0 on.
uint64_t CellsWhereW1(const ScreenCell* cells, int count, uint32_t mask, uint32_t value);

}  // namespace kvd
