/*
 * Decides how far an enlarged character may really extend. EdgeCode gathers the obstacles around a
 * cell into bits, and DrawnSize looks up that code to get the size left over for the one
 * requested.
 */
#include "decoder/render/DrawnSize.h"

#include "decoder/DecoderScreen.h"

namespace kvd {

namespace {

// One table row: the size that replaces each enlarged size under this edge code. Sizes are 0
// normal, 1 double height, 2 double width, 3 double size, so double size at code 32 shrinks to 1.
struct DrawnSizes {
    int edgeCode;
    int doubleHeight, doubleWidth, doubleSize;
};

// The edge codes that can arise; no code has both bit 0 and bit 1.
constexpr DrawnSizes kDrawnSizes[] = {
    {0, 1, 2, 3},  {1, 0, 2, 2},  {2, 0, 2, 2},  {8, 0, 2, 2},  {9, 1, 2, 2},  {10, 1, 2, 3},
    {32, 1, 0, 1}, {33, 1, 0, 0}, {34, 1, 2, 2}, {40, 0, 2, 0}, {41, 0, 2, 0}, {42, 0, 2, 2},
};

bool TallAndUncovered(const ScreenCell& cell) { return !CellCovered(cell) && HasDoubleHeight(CellSizeOf(cell)); }

}  // namespace

int EdgeCode(int row, int column)
{
    const DecoderScreen& s = Screen();
    const bool belowRow = row < s.lastRow;
    const bool guarded = !s.serviceBreak;
    const bool protectedHere = CellProtected(s.cells[row][column]);
    // The row test comes first so that the last page row does not read beyond the cells.
    const bool protectedBelow = row + 1 < kPageRows && CellProtected(s.cells[row + 1][column]);
    int code = 0;
    if (column == s.lastColumn || (row > 0 && column < s.lastColumn && TallAndUncovered(s.cells[row - 1][column + 1])))
        code |= EDGE_RIGHT;
    if (belowRow && protectedBelow && guarded) code |= EDGE_PROTECTED_BELOW;
    if (row == s.lastRow || (protectedHere && !protectedBelow && guarded)) code |= EDGE_BOTTOM;
    if (belowRow && (row == s.scrollBottom || row + 1 == s.scrollTop)) code |= EDGE_SCROLL_AREA;
    return code;
}

int DrawnSize(int size, int edgeCode)
{
    if (size == SIZE_NORMAL) return SIZE_NORMAL;
    for (const DrawnSizes& d : kDrawnSizes) {
        if (d.edgeCode != edgeCode) continue;
        if (size == SIZE_DOUBLE_HEIGHT) return d.doubleHeight;
        return size == SIZE_DOUBLE_WIDTH ? d.doubleWidth : d.doubleSize;
    }
    // A code without a table row gives normal size.
    return SIZE_NORMAL;
}

}  // namespace kvd
