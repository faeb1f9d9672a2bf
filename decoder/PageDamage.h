// The damage report: which cells of the page the interpreter changed since the renderer last
// drew. The interpreter marks a row when its changed cells are due to be shown, with the sizes of
// those cells applied again as the page model requires; the renderer takes the report and draws
// those cells from the page model, which it only reads. Drawing happens once at the end of each
// DecoderFeed, before a scroll moves rows, and when a paint finds damage left.
#pragma once

#include "decoder/CeptParser.h"
#include "decoder/Decoder.h"
#include "decoder/RowSummaries.h"

namespace kvd {

// The dirty cells of a row become damage: each (not covered) gets its size applied again, which
// may cover or release neighbours, and loses its dirty mark.
void HandOverDirtyCells(Decoder& d, int row);

// The same at once for a row of the page with a dirty cell; other rows (most rows asked for) are
// ignored without a call.
inline void HandOverRow(Decoder& d, int row)
{
    if (row >= 0 && row <= LastRow(d) && row < kPageRows && (d.rows.dirty[row] & ShownColumns(d)).any())
        HandOverDirtyCells(d, row);
}

// Every row of the page with a dirty cell is handed over, from the top.
void DamageDirtyRows(Decoder& d);

// A chunk from outside a frame hands every row with a dirty cell over when it ends, and so does
// taking the damage after it (or a scroll within it): until then a row's changed cells wait, and
// each row is handed over once, in the order of the rows, however often it was asked for.
inline bool HandOverWaits(const Decoder& d) { return d.work.kind == FRAME_OUTSIDE; }

// The row's changed cells are due to be shown. A row that may hold enlarged cells is handed over
// at once even where hand-over waits: applying their sizes again covers and releases neighbours,
// and that must happen in the order of the stream, not where a chunk happens to end.
inline void DamageRow(Decoder& d, int row)
{
    if (!HandOverWaits(d) || (unsigned(row) < unsigned(kPageRows) && (d.rows.sized >> row & 1))) HandOverRow(d, row);
}
void DamageRow(int row);  // the decoder in use

// Of the rows (bit r: row r), the shown ones that are damage in every shown column and have neither
// a dirty cell nor cells of another size: a cell of them marked dirty and handed over adds nothing
// to the damage.
uint32_t RowsWhollyDamaged(const Decoder& d, uint32_t rows);

// Of the rows (bit r: row r), those a redraw of their cells looks at: the shown ones not wholly
// damaged already.
inline uint32_t RowsToRedraw(const Decoder& d, uint32_t rows)
{
    rows &= ShownRows(d);
    return rows ? rows & ~RowsWhollyDamaged(d, rows) : 0;
}

// Every cell of the rows (found with RowsToRedraw) for which uses gives 1 (and 0 otherwise)
// becomes dirty, and its row damage. The test and the mark go without a branch: the scan runs
// over every shown cell of those rows.
template <typename F>
void DamageCellsOfRows(Decoder& d, uint32_t rows, F uses)
{
    const DecoderScreen& s = d.screen;
    const int end = s.lastColumn < kPageColumns ? s.lastColumn + 1 : kPageColumns;
    const int split = end < 64 ? end : 64;
    for (; rows; rows &= rows - 1) {
        const int row = __builtin_ctz(rows);
        const ScreenCell* cells = s.cells[row];
        uint64_t low = 0, high = 0;
        for (int column = 0; column < split; ++column) low |= uint64_t(uses(cells[column])) << column;
        for (int column = 64; column < end; ++column) high |= uint64_t(uses(cells[column])) << (column - 64);
        if (!(low | high)) continue;
        d.rows.dirty[row] |= RowColumns(high) << 64 | RowColumns(low);
        HandOverDirtyCells(d, row);
    }
}

// Every cell of the rows gets its size applied again (which marks it dirty); at the bottom of the
// scrolling area a tall cell uncovers the cells below it; then each row becomes damage.
void DamageRows(Decoder& d, int first, int last);

// Every cell of the shown page in the rows (bit r: row r) becomes damage as it stands (no size is
// applied again): what they show changed, though they did not.
void DamageWholeRows(Decoder& d, uint32_t rows);

// The renderer fills the window with the page background in a colour: every cell of the shown
// page becomes damage as it stands, for the fill painted over them all.
void RepaintBackground(Decoder& d, int colour);

// The whole page is to be drawn anew: every row colour becomes the full-screen colour, all rows
// become damage, and the renderer takes the colour table and the DCLUT and draws.
void DEC_DrawScreen(Decoder& d);

// The report, with the rows whose hand-over waits, handed over and emptied.
PageDamage TakeDamage(Decoder& d);
PageDamage TakeDamage();  // the decoder in use

}  // namespace kvd
