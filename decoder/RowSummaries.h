// What the interpreter keeps of each row beside its cells (Decoder::rows), so that damage, colour
// changes and redefined DRCS find their cells without looking at every cell of the page: the
// columns changed since they were last handed over as damage, and for each row a superset of what
// its cells hold (sized, covered and protected cells, colour entries, DRCS characters).
//
// Every writer of a cell reports it here: CellWritten for a cell that changed and is to be drawn,
// NoteCell for one that changed but is drawn through another (a covered cell), MarkDirty,
// MarkDirtyColumns and ClearDirty for the changed mark alone, and where a writer knows what it
// changed (a colour, a set), the mark with NoteColour or NoteSet. Writers keep the protection of a
// cell: only protecting a row changes it (NoteRowProtection). Scrolling moves the summaries
// with their rows, a blanked row starts them afresh, and a picture loaded from a file has them
// rebuilt from its cells.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "decoder/Decoder.h"

namespace kvd {

// For each n from 0 to kPageColumns, the columns left of column n: a range of columns is the
// difference of two, without shifting the words of a row's columns bit by bit.
inline const std::array<RowColumns, kPageColumns + 1> kColumnsBefore = [] {
    std::array<RowColumns, kPageColumns + 1> before{};
    for (size_t n = 1; n < before.size(); ++n) before[n] = RowColumns(before[n - 1]).set(n - 1);
    return before;
}();

// The columns the page shows.
inline const RowColumns& ShownColumns(const Decoder& d)
{
    const int last = d.screen.lastColumn;
    return kColumnsBefore[size_t(last < kPageColumns ? last + 1 : kPageColumns)];
}

// The rows the page shows (bit r: row r).
inline uint32_t ShownRows(const Decoder& d)
{
    const int last = d.screen.lastRow < kPageRows ? d.screen.lastRow : kPageRows - 1;
    return (2u << last) - 1;
}

// The cell is to be drawn again (it changed), or not.
inline void MarkDirty(Decoder& d, int row, int column) { d.rows.dirty[row][size_t(column)] = true; }
inline void ClearDirty(Decoder& d, int row, int column) { d.rows.dirty[row][size_t(column)] = false; }
inline bool CellDirty(const Decoder& d, int row, int column) { return d.rows.dirty[row][size_t(column)]; }

// The words of a row's columns as one vector, so that a range of them is taken in one step.
using ColumnWords = uint64_t __attribute__((vector_size(16)));
static_assert(sizeof(RowColumns) == sizeof(ColumnWords));

inline ColumnWords ColumnWordsOf(const RowColumns& columns)
{
    ColumnWords words;
    std::memcpy(&words, &columns, sizeof words);
    return words;
}

// The count columns of a row from first on.
inline ColumnWords ColumnRange(int first, size_t count)
{
    return ColumnWordsOf(kColumnsBefore[size_t(first) + count]) & ~ColumnWordsOf(kColumnsBefore[size_t(first)]);
}

inline void StoreDirtyColumns(Decoder& d, int row, const ColumnWords& dirty)
{
    std::memcpy(static_cast<void*>(&d.rows.dirty[row]), &dirty, sizeof dirty);
}

// The count columns of the row from first on are to be drawn again.
inline void MarkDirtyColumns(Decoder& d, int row, int first, size_t count)
{
    StoreDirtyColumns(d, row, ColumnWordsOf(d.rows.dirty[row]) | ColumnRange(first, count));
}

// The count columns of the row from first on need not be drawn again (they are drawn through
// others).
inline void ClearDirtyColumns(Decoder& d, int row, int first, size_t count)
{
    StoreDirtyColumns(d, row, ColumnWordsOf(d.rows.dirty[row]) & ~ColumnRange(first, count));
}

// A cell of the row may now have colour entry as foreground or background.
inline void NoteColour(Decoder& d, int row, uint32_t entry) { d.rows.colours[size_t(row)] |= 1u << (entry & 31); }

// Cells of the row may now have the entries (bit i: entry i) as foreground or background.
inline void NoteColours(Decoder& d, int row, uint32_t entries) { d.rows.colours[size_t(row)] |= entries; }

// A cell of the row may now hold a character of the set.
inline void NoteSet(Decoder& d, int row, int set)
{
    if (set == SET_DRCS) d.rows.drcs |= 1u << row;
}

// The colour entries a cell uses, as the row summaries hold them.
inline uint32_t CellColours(const ScreenCell& cell) { return 1u << CellForeground(cell) | 1u << CellBackground(cell); }

// The row's summaries take all that a cell of it now holds.
inline void NoteCell(Decoder& d, int row, const ScreenCell& cell)
{
    RowSummaries& r = d.rows;
    r.colours[size_t(row)] |= CellColours(cell);
    NoteSet(d, row, CellSet(cell));
    if (cell.w2 & kW2Size) r.sized |= 1u << row;
    if (cell.w1 & kW1Covered) r.covered |= 1u << row;
}

// The shown columns of a row were all protected, or all unprotected: columns the page does not show
// may stay protected.
inline void NoteRowProtection(Decoder& d, int row, bool on)
{
    if (on)
        d.rows.protectedCells |= 1u << row;
    else if (d.screen.lastColumn >= kPageColumns - 1)
        d.rows.protectedCells &= ~(1u << row);
}

inline bool RowMayHoldProtected(const Decoder& d, int row) { return (d.rows.protectedCells >> row) & 1; }

// Whether the row may hold cells that are enlarged or covered.
inline bool RowMayHoldEnlarged(const Decoder& d, int row) { return ((d.rows.sized | d.rows.covered) >> row) & 1; }

// A cell was written: it is to be drawn, and its row's summaries take what it holds.
inline void CellWritten(Decoder& d, int row, int column)
{
    MarkDirty(d, row, column);
    NoteCell(d, row, CellAt(d, row, column));
}

// The same for the decoder in use.
inline void CellWritten(int row, int column) { CellWritten(ActiveDecoder(), row, column); }
inline bool CellDirty(int row, int column) { return CellDirty(ActiveDecoder(), row, column); }

// A chosen character is stored into a cell of the page, which is then written.
inline void StoreChar(Decoder& d, int row, int column, const CharChoice& choice)
{
    ScreenCell& cell = CellAt(d, row, column);
    cell.w1 = (cell.w1 & ~(kW1Code | kW1Set | kW1Mark)) | ChoiceBits(choice);
    MarkDirty(d, row, column);
    NoteSet(d, row, choice.set);
}

// count rows from first on were blanked with copies of blank: all their columns changed, and they
// hold what blank does.
void BlankRowSummaries(Decoder& d, int first, int count, const ScreenCell& blank);

// Row from was copied to row to, with all it holds.
void MoveRowSummaries(Decoder& d, int from, int to);

// The page's cells were replaced from outside (a picture file): every summary is taken anew from
// them, and the changed bit that pictures of earlier versions stored in a cell (bit 7 of word 1)
// becomes its changed mark and leaves the cell.
void RebuildRowSummaries(Decoder& d);

// The rows of the page whose cells may have one of the entries (bit i: entry i) as foreground or
// background.
uint32_t RowsWithColours(const Decoder& d, uint32_t entries);

}  // namespace kvd
