// Character sizes and the cells an enlarged character covers.
#pragma once

#include "decoder/DecoderScreen.h"
#include "decoder/RowSummaries.h"

namespace kvd {

struct Decoder;

// Gives a cell a size: the cells its old size covered are released first,
// then the cells of the new size are covered.
void ResizeCell(Decoder& d, int row, int column, int size);

// Calls f for each neighbour on the page that a character of the size at (row, column) covers:
// right, below, and below right.
template <typename F>
[[gnu::always_inline]] inline void ForCovered(int row, int column, int size, F f)
{
    const bool right = HasDoubleWidth(size) && column + 1 < kPageColumns;
    const bool below = HasDoubleHeight(size) && row + 1 < kPageRows;
    if (right) f(row, column + 1);
    if (below) f(row + 1, column);
    if (right && below) f(row + 1, column + 1);
}

// Whether every cell a character of this size at (row, column) covers passes the test.
template <typename F>
inline bool EveryCoveredCell(const Decoder& d, int row, int column, int size, F test)
{
    bool every = true;
    ForCovered(row, column, size, [&d, &every, &test](int r, int c) { every = every && test(CellAt(d, r, c)); });
    return every;
}

// Whether the cells a character of this size at (row, column) covers are covered already and of
// normal size: giving the character that size again then only takes their changed marks.
inline bool CoversAlready(const Decoder& d, int row, int column, int size)
{
    return EveryCoveredCell(d, row, column, size, [](const ScreenCell& cell) {
        return CellCovered(cell) && CellSizeOf(cell) == SIZE_NORMAL;
    });
}

// A cell of this size covers again what it covers already (CoversAlready): the covered cells only
// lose their changed marks, since they are drawn through it.
[[gnu::always_inline]] inline void CoverAgain(Decoder& d, int row, int column, int size)
{
    ForCovered(row, column, size, [&d](int r, int c) { ClearDirty(d, r, c); });
}

// The same as ResizeCell. A cell that keeps its size and covers what it covered (normal size
// after normal size is the case of most characters of a page, an enlarged cell handed over again
// that of most others) covers and releases nothing, and holds what its row's summaries hold
// already.
[[gnu::always_inline]] inline void SetCellSize(Decoder& d, int row, int column, int size)
{
    const ScreenCell& cell = CellAt(d, row, column);
    if (!CellCovered(cell) && size == CellSizeOf(cell) && CoversAlready(d, row, column, size)) {
        CoverAgain(d, row, column, size);
        MarkDirty(d, row, column);
        return;
    }
    ResizeCell(d, row, column, size);
}

// Releases the cells that a character of this size at (row, column) covers.
void UncoverCells(Decoder& d, int row, int column, int size);

}  // namespace kvd
