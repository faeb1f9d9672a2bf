// Character sizes and the cells an enlarged character covers.
#pragma once

#include "decoder/DecoderScreen.h"
#include "decoder/RowSummaries.h"

namespace kvd {

struct Decoder;

// Gives a cell a size: the cells its old size covered are released first,
// then the cells of the new size are covered.
void ResizeCell(Decoder& d, int row, int column, int size);

// The same; normal size after normal size covers and releases nothing, which is the case of most
// characters of a page.
inline void SetCellSize(Decoder& d, int row, int column, int size)
{
    ScreenCell& cell = CellAt(d, row, column);
    if ((size | CellSizeOf(cell)) == SIZE_NORMAL && !CellCovered(cell)) {
        MarkDirty(d, row, column);
        return;
    }
    ResizeCell(d, row, column, size);
}

// Releases the cells that a character of this size at (row, column) covers.
void UncoverCells(Decoder& d, int row, int column, int size);

}  // namespace kvd
