// Character sizes and the cells an enlarged character covers.
#pragma once

namespace kvd {

// Gives a cell a size: the cells its old size covered are released first,
// then the cells of the new size are covered.
void SetCellSize(int row, int column, int size);

// Releases the cells that a character of this size at (row, column) covers.
void UncoverCells(int row, int column, int size);

}  // namespace kvd
