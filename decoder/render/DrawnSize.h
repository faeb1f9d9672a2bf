// The size an enlarged character is actually drawn in: where it stands (last column or row,
// protected neighbours, the edges of the scrolling area) may forbid the enlargement.
#pragma once

namespace kvd {

enum EdgeBit : int {
    EDGE_PROTECTED_BELOW = 1 << 0,
    EDGE_BOTTOM = 1 << 1,       // last row, or protected above an unprotected cell
    EDGE_SCROLL_AREA = 1 << 3,  // bottom row of the scrolling area or the row above its top
    EDGE_RIGHT = 1 << 5,        // last column, or a tall character above to the right
};

int EdgeCode(int row, int column);

// The drawn size (0 to 3) for a cell size and an edge code; normal size always stays normal.
int DrawnSize(int size, int edgeCode);

}  // namespace kvd
