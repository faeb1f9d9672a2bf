/*
 * Keeps the row masks in step when whole rows change, and finds from them the rows a colour change
 * may touch. Blanking overwrites a row's bits, so those left by replaced cells drop out. Moving
 * copies them, outdated ones included, and rebuilding gathers all of them again from the cells.
 */
#include "decoder/RowSummaries.h"

namespace kvd {

void BlankRowSummaries(Decoder& d, int first, int count, const ScreenCell& blank)
{
    RowSummaries& r = d.rows;
    // First 2 and count 3 give 7 << 2 = 28, bits 2 to 4.
    const uint32_t rows = uint32_t((uint64_t(1) << count) - 1) << first;
    const auto rowsIf = [rows](bool holds) { return holds ? rows : 0u; };
    r.drcs = (r.drcs & ~rows) | rowsIf(CellSet(blank) == SET_DRCS);
    r.sized = (r.sized & ~rows) | rowsIf(CellSizeOf(blank) != SIZE_NORMAL);
    r.covered = (r.covered & ~rows) | rowsIf(CellCovered(blank));
    r.protectedCells = (r.protectedCells & ~rows) | rowsIf(CellProtected(blank));
    const uint32_t colours = CellColours(blank);
    for (int row = first; row < first + count; ++row) {
        r.dirty[row].set();
        r.colours[size_t(row)] = colours;
    }
}

void MoveRowSummaries(Decoder& d, int from, int to)
{
    RowSummaries& r = d.rows;
    r.dirty[to] = r.dirty[from];
    r.colours[size_t(to)] = r.colours[size_t(from)];
    // Bit to is cleared before from's is put in, so a 0 is copied as well.
    const auto copyBit = [from, to](uint32_t& rows) { rows = (rows & ~(1u << to)) | ((rows >> from & 1u) << to); };
    copyBit(r.drcs);
    copyBit(r.sized);
    copyBit(r.covered);
    copyBit(r.protectedCells);
}

void RebuildRowSummaries(Decoder& d)
{
    RowSummaries& r = d.rows;
    for (RowColumns& columns : r.dirty) columns.reset();
    r.colours.fill(0);
    r.drcs = r.sized = r.covered = r.protectedCells = 0;
    for (int row = 0; row < kPageRows; ++row) {
        for (int column = 0; column < kPageColumns; ++column) {
            ScreenCell& cell = CellAt(d, row, column);
            if (cell.w1 & kW1Dirty) MarkDirty(d, row, column);
            cell.w1 &= ~kW1Dirty;
            NoteCell(d, row, cell);
            // NoteCell leaves protection out, so it is gathered here.
            if (CellProtected(cell)) r.protectedCells |= 1u << row;
        }
    }
}

uint32_t RowsWithColours(const Decoder& d, uint32_t entries)
{
    uint32_t rows = 0;
    // Colours may outlive their cells, so a row found here need not still use an entry.
    for (int row = 0; row < kPageRows; ++row) rows |= uint32_t((d.rows.colours[size_t(row)] & entries) != 0) << row;
    return rows & ShownRows(d);
}

}  // namespace kvd
