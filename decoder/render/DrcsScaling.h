// The DRCS scaling tables: how many pels each of the 12 DRCS pixel columns and each of the 12 or
// 10 pixel rows take in a cell of the current size, spread so that they add up to the cell.
#pragma once

namespace kvd {

struct DrcsScaling {
    int cellWidth = 0;
    int cellHeight = 0;
    int columnWidths[12] = {};
    int rowHeights12[12] = {};
    int rowHeights10[10] = {};
};

// Pixel column i (1 .. 12) is floor(i * w / 12) - floor((i - 1) * w / 12) pels wide; rows likewise.
DrcsScaling MakeDrcsScaling(int cellWidth, int cellHeight);

}  // namespace kvd
