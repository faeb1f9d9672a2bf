/*
 * Divides a cell's width and height among the DRCS pixel columns and rows.
 */
#include "decoder/render/DrcsScaling.h"

namespace kvd {

namespace {

void Spread(int* sizes, int parts, int total)
{
    // Rounding differences spread evenly: 15 pels over 12 parts give 1, 1, 1, 2 three times over.
    for (int i = 1; i <= parts; ++i) sizes[i - 1] = i * total / parts - (i - 1) * total / parts;
}

}  // namespace

DrcsScaling MakeDrcsScaling(int cellWidth, int cellHeight)
{
    DrcsScaling scaling;
    scaling.cellWidth = cellWidth;
    scaling.cellHeight = cellHeight;
    Spread(scaling.columnWidths, 12, cellWidth);
    Spread(scaling.rowHeights12, 12, cellHeight);
    Spread(scaling.rowHeights10, 10, cellHeight);
    return scaling;
}

}  // namespace kvd
