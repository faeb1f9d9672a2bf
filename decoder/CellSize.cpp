#include "decoder/CellSize.h"

#include "decoder/Decoder.h"
#include "decoder/DecoderScreen.h"
#include "decoder/RowSummaries.h"

namespace kvd {

namespace {

void ReleaseOnly(Decoder& d, int row, int column, int size)
{
    ForCovered(row, column, size, [&d](int r, int c) {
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
    bool normal = true;
    ForCovered(row, column, size,
               [&d, &normal](int r, int c) { normal = normal && CellSizeOf(CellAt(d, r, c)) == SIZE_NORMAL; });
    return normal;
}

}  // namespace

void UncoverCells(Decoder& d, int row, int column, int size)
{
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
