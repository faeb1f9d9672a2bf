#include "decoder/PageDamage.h"

#include "common/platform/Platform.h"
#include "decoder/CellSize.h"
#include "decoder/Decoder.h"

namespace kvd {

namespace {

int ClampRow(Decoder& d, int row) { return row < 0 ? 0 : (row > LastRow(d) ? LastRow(d) : row); }

// At the bottom of the scrolling area a tall character keeps nothing below it covered.
void UncoverBelowScrollArea(Decoder& d, int row, int column)
{
    const ScreenCell& cell = CellAt(d, row, column);
    if (row != d.screen.scrollBottom || CellCovered(cell) || !HasDoubleHeight(CellSizeOf(cell))) return;
    UncoverCells(d, row, column, SIZE_DOUBLE_HEIGHT);
    if (HasDoubleWidth(CellSizeOf(cell)) && column + 1 < kPageColumns)
        UncoverCells(d, row, column + 1, SIZE_DOUBLE_HEIGHT);
}

// The dirty cells of the shown columns become damage and lose their marks.
void TakeDirtyCells(Decoder& d, int row)
{
    RowColumns& dirty = d.rows.dirty[row];
    const RowColumns& shown = ShownColumns(d);
    d.damage.cells[row] |= dirty & shown;
    d.damage.rows |= 1u << row;
    dirty &= ~shown;
}

// One dirty cell after the other: an enlarged cell covers or releases its neighbours as it goes,
// and so takes or gives their marks, which are read afresh at each step. Kept apart, so that the
// usual row, which needs none of it, is handed over without saving registers.
[[gnu::noinline]] void HandOverInTurn(Decoder& d, int row)
{
    const size_t end = size_t(LastColumn(d) < kPageColumns ? LastColumn(d) + 1 : kPageColumns);
    const RowColumns& dirty = d.rows.dirty[row];
    for (size_t column = dirty._Find_first(); column < end; column = dirty._Find_next(column)) {
        const ScreenCell& cell = CellAt(d, row, int(column));
        // Applying the normal size again covers and releases nothing: only enlarged cells need it.
        if (!CellCovered(cell) && CellSizeOf(cell) != SIZE_NORMAL) SetCellSize(d, row, int(column), CellSizeOf(cell));
    }
    TakeDirtyCells(d, row);
}

}  // namespace

void HandOverDirtyCells(Decoder& d, int row)
{
    // A row that holds normal characters only (the most usual) hands its changed cells over as
    // they are.
    if (d.rows.sized >> row & 1)
        HandOverInTurn(d, row);
    else
        TakeDirtyCells(d, row);
}

void DamageRow(int row) { DamageRow(ActiveDecoder(), row); }

void DamageRows(Decoder& d, int first, int last)
{
    first = ClampRow(d, first);
    last = ClampRow(d, last);
    for (int row = first; row <= last; ++row) {
        for (int column = 0; column <= LastColumn(d); ++column) {
            SetCellSize(d, row, column, CellSizeOf(CellAt(d, row, column)));
            UncoverBelowScrollArea(d, row, column);
        }
    }
    for (int row = first; row <= last; ++row) DamageRow(d, row);
}

void DamageWholeRows(Decoder& d, uint32_t rows)
{
    const RowColumns& shown = ShownColumns(d);
    rows &= ShownRows(d);
    d.damage.rows |= rows;
    for (; rows; rows &= rows - 1) d.damage.cells[__builtin_ctz(rows)] |= shown;
}

uint32_t RowsWhollyDamaged(const Decoder& d)
{
    const RowColumns& shown = ShownColumns(d);
    uint32_t whole = 0;
    for (uint32_t rows = d.damage.rows & ShownRows(d) & ~d.rows.sized; rows; rows &= rows - 1) {
        const int row = __builtin_ctz(rows);
        if (((~d.damage.cells[row] | d.rows.dirty[row]) & shown).none()) whole |= 1u << row;
    }
    return whole;
}

void RepaintBackground(Decoder& d, int colour)
{
    d.sink.drawing.paintBackground(colour);
    DamageWholeRows(d, ~0u);
}

void DEC_DrawScreen(Decoder& d)
{
    Trace("DEC_DrawScreen(void)");
    DecoderScreen& s = d.screen;
    for (uint8_t& colour : s.rowColour) colour = uint8_t(s.fullScreenColour);
    DamageRows(d, 0, s.lastRow);
    d.sink.drawing.drawScreen();
}

void DamageDirtyRows(Decoder& d)
{
    for (int row = 0; row <= d.screen.lastRow && row < kPageRows; ++row) HandOverRow(d, row);
}

PageDamage TakeDamage(Decoder& d)
{
    if (HandOverWaits(d)) DamageDirtyRows(d);
    PageDamage taken = d.damage;
    d.damage = PageDamage{};
    return taken;
}

PageDamage TakeDamage() { return TakeDamage(ActiveDecoder()); }

}  // namespace kvd
