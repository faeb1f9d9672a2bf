#include "decoder/PageDamage.h"

#include <cstring>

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

using Columns = std::bitset<kPageColumns>;

// Columns 0 to end - 1.
Columns FirstColumns(int end) { return ~Columns() >> (kPageColumns - end); }

// The dirty columns of cells from..end - 1 (at most 64 of them), as bits from bit 0.
uint64_t DirtyBits(const ScreenCell* cells, int from, int end)
{
    uint64_t bits = 0;
    for (int column = end - 1; column >= from; --column) bits = bits << 1 | GetField(cells[column].w1, kW1Dirty);
    return bits;
}

Columns DirtyColumns(const ScreenCell* cells, int end)
{
    const int split = end < 64 ? end : 64;
    return Columns(DirtyBits(cells, split, end)) << 64 | Columns(DirtyBits(cells, 0, split));
}

// One cell after the other: an enlarged cell covers or releases its neighbours as it goes.
Columns HandOverInTurn(Decoder& d, int row, int end)
{
    Columns columns;
    for (int column = 0; column < end; ++column) {
        ScreenCell& cell = CellAt(d, row, column);
        if (!CellDirty(cell)) continue;
        // Applying the normal size again covers and releases nothing: only enlarged cells need it.
        if (!CellCovered(cell) && CellSizeOf(cell) != SIZE_NORMAL) SetCellSize(d, row, column, CellSizeOf(cell));
        cell.w1 &= ~kW1Dirty;
        columns[size_t(column)] = true;
    }
    return columns;
}

}  // namespace

void DamageRow(Decoder& d, int row)
{
    DecoderScreen& s = d.screen;
    if (row < 0 || row > s.lastRow || row >= kPageRows) return;
    ScreenCell* cells = s.cells[row];
    const int end = s.lastColumn < kPageColumns ? s.lastColumn + 1 : kPageColumns;
    // Both words of each cell at once: word 1 in the low half, word 2 in the high half.
    uint64_t any = 0, all = ~uint64_t(0);
#pragma GCC unroll 4
    for (int column = 0; column < end; ++column) {
        uint64_t words;
        std::memcpy(&words, &cells[column], sizeof words);
        any |= words;
        all &= words;
    }
    if (!(any & kW1Dirty)) return;
    Columns columns;
    if ((any >> 32) & kW2Size) {
        columns = HandOverInTurn(d, row, end);
    } else {
        // A row of normal characters only (the most usual, and often dirty all along) hands its
        // cells over in one sweep.
        columns = (all & kW1Dirty) ? FirstColumns(end) : DirtyColumns(cells, end);
#pragma GCC unroll 4
        for (int column = 0; column < end; ++column) cells[column].w1 &= ~kW1Dirty;
    }
    PageDamage& damage = d.damage;
    damage.cells[row] |= columns;
    damage.rows |= 1u << row;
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

void DEC_DrawScreen(Decoder& d)
{
    Trace("DEC_DrawScreen(void)");
    DecoderScreen& s = d.screen;
    for (uint8_t& colour : s.rowColour) colour = uint8_t(s.fullScreenColour);
    DamageRows(d, 0, s.lastRow);
    d.sink.drawing.drawScreen();
}

PageDamage TakeDamage(Decoder& d)
{
    PageDamage taken = d.damage;
    d.damage = PageDamage{};
    return taken;
}

PageDamage TakeDamage() { return TakeDamage(ActiveDecoder()); }

}  // namespace kvd
