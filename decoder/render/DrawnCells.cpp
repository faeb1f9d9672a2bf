/*
 * Keeps one bit per page cell in the render state, set when the cell is drawn and cleared when the
 * surface loses it. Scrolling shifts the bits with their rows, and changed DRCS definitions clear
 * the cells that use them. UndrawnCells turns what is left into the columns still to draw.
 */
#include "decoder/render/DrawnCells.h"

#include <algorithm>
#include <cstring>

#include "decoder/render/RenderState.h"

namespace kvd {

void NoteDrawnCells(int row, const bool (&made)[kPageColumns])
{
    RenderState& r = Render();
    for (int column = 0; column < kPageColumns; ++column) {
        if (!made[column]) continue;
        r.drawn[row].set(size_t(column));
        if (!CellCovered(CellAt(row, column))) continue;
        // Going left to right, this clears the bit that the previous pass may just have set; in
        // the other order it would be set again.
        if (column > 0) r.drawn[row].reset(size_t(column - 1));
        if (row > 0) r.drawn[row - 1].reset(size_t(column));
    }
}

void ForgetDrawnCells()
{
    for (std::bitset<kPageColumns>& row : Render().drawn) row.reset();
}

void ScrollDrawnCells(int top, int bottom, bool up)
{
    std::bitset<kPageColumns>* drawn = Render().drawn;
    if (up) {
        // Rows overlap, so the copy direction matters: with top 2 and bottom 5, rows 3 to 5 move
        // to 2 to 4 and row 5 is cleared.
        std::copy(drawn + top + 1, drawn + bottom + 1, drawn + top);
        drawn[bottom].reset();
    } else {
        std::copy_backward(drawn + top, drawn + bottom, drawn + bottom + 1);
        drawn[top].reset();
    }
}

namespace {

void ForgetCellsOf(const std::bitset<kDrcsRecords>& redefined)
{
    RenderState& r = Render();
    const DecoderScreen& s = Screen();
    for (int row = 0; row < kPageRows; ++row) {
        for (int column = 0; column < kPageColumns; ++column) {
            const ScreenCell& cell = s.cells[row][column];
            if (CellSet(cell) == SET_DRCS && redefined[size_t(&DrcsOf(CellCode(cell)) - s.drcs)])
                r.drawn[row].reset(size_t(column));
        }
    }
}

}  // namespace

void ForgetCellsOfRedefinedDrcs()
{
    RenderState& r = Render();
    const DecoderScreen& s = Screen();
    if (std::memcmp(r.drcsDrawn, s.drcs, sizeof s.drcs) == 0) return;
    std::bitset<kDrcsRecords> redefined;
    for (int n = 0; n < kDrcsRecords; ++n)
        redefined[size_t(n)] = std::memcmp(&r.drcsDrawn[n], &s.drcs[n], sizeof(DrcsCharacter)) != 0;
    ForgetCellsOf(redefined);
    // Copied only after the comparison, which needs the old definitions to find what changed.
    std::memcpy(r.drcsDrawn, s.drcs, sizeof s.drcs);
}

std::bitset<kPageColumns> UndrawnCells(int row)
{
    const RenderState& r = Render();
    std::bitset<kPageColumns> undrawn;
    for (int column = 0; column <= LastColumn(); ++column)
        undrawn[size_t(column)] = !r.drawn[row][size_t(column)] && !CellCovered(CellAt(row, column));
    return undrawn;
}

}  // namespace kvd
