#include "decoder/CellSize.h"

#include "decoder/Decoder.h"
#include "decoder/DecoderScreen.h"
#include "decoder/RowSummaries.h"

namespace kvd {

namespace {

// Whether the enlarged cell at (row, column), if it is one that shows, covers the cell at (r, c).
bool Covers(const Decoder& d, int row, int column, int r, int c)
{
    if (row < 0 || column < 0) return false;
    const ScreenCell& cell = CellAt(d, row, column);
    if (CellCovered(cell)) return false;
    const int size = CellSizeOf(cell);
    return (r == row || HasDoubleHeight(size)) && (c == column || HasDoubleWidth(size));
}

// Whether a cell is covered by an enlarged cell other than the one at (row, column): to its left,
// above it, or above and to its left.
bool CoveredByAnother(const Decoder& d, int r, int c, int row, int column)
{
    const auto other = [&](int fromRow, int fromColumn) {
        return (fromRow != row || fromColumn != column) && Covers(d, fromRow, fromColumn, r, c);
    };
    return other(r, c - 1) || other(r - 1, c) || other(r - 1, c - 1);
}

// Releases the cells that a character of this size at (row, column) covers, except those that
// another enlarged character covers as well.
void ReleaseOnly(Decoder& d, int row, int column, int size)
{
    ForCovered(row, column, size, [&d, row, column](int r, int c) {
        if (CoveredByAnother(d, r, c, row, column)) return;
        CellAt(d, r, c).w1 &= ~kW1Covered;
        MarkDirty(d, r, c);
    });
}

void CoverCells(Decoder& d, int row, int column, int size)
{
    ForCovered(row, column, size, [&d](int r, int c) {
        ScreenCell& cell = CellAt(d, r, c);
        // An enlarged character that is now covered gives up what it covered.
        if (!CellCovered(cell) && CellSizeOf(cell) != SIZE_NORMAL) ReleaseOnly(d, r, c, CellSizeOf(cell));
        cell.w1 |= kW1Covered;
        ClearDirty(d, r, c);
        d.rows.covered |= 1u << r;
    });
}

// Whether the cells a character of this size covers are all of normal size: covering them again
// then releases nothing.
bool CoversNormalCells(Decoder& d, int row, int column, int size)
{
    return EveryCoveredCell(d, row, column, size,
                            [](const ScreenCell& cell) { return CellSizeOf(cell) == SIZE_NORMAL; });
}

}  // namespace

void UncoverCells(Decoder& d, int row, int column, int size)
{
    // All cells are released before any is looked at again, so the second pass does not see flags
    // that are about to go.
    ReleaseOnly(d, row, column, size);
    // A released cell shows its own size again, which may cover neighbours.
    ForCovered(row, column, size, [&d](int r, int c) {
        const int own = CellSizeOf(CellAt(d, r, c));
        if (own != SIZE_NORMAL && !CellCovered(CellAt(d, r, c))) CoverCells(d, r, c, own);
    });
}

void ResizeCell(Decoder& d, int row, int column, int size)
{
    ScreenCell& cell = CellAt(d, row, column);
    if (CellCovered(cell)) {
        SetW2(cell, kW2Size, uint32_t(size));
        NoteCell(d, row, cell);
        return;
    }
    const int own = CellSizeOf(cell);
    // A cell of normal size covers nothing, and giving a cell its size again over neighbours of
    // normal size only covers them again.
    if (own != SIZE_NORMAL && (own != size || !CoversNormalCells(d, row, column, size)))
        UncoverCells(d, row, column, own);
    SetW2(cell, kW2Size, uint32_t(size));
    CellWritten(d, row, column);
    CoverCells(d, row, column, size);
}

}  // namespace kvd
