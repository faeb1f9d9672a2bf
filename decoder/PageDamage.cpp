#include "decoder/PageDamage.h"

#include <cstring>

#include "common/platform/Platform.h"
#include "decoder/CellSize.h"
#include "decoder/Decoder.h"

namespace kvd {

namespace {

int ClampRow(int row) { return row < 0 ? 0 : (row > LastRow() ? LastRow() : row); }

// At the bottom of the scrolling area a tall character keeps nothing below it covered.
void UncoverBelowScrollArea(int row, int column)
{
    const ScreenCell& cell = CellAt(row, column);
    if (row != Screen().scrollBottom || CellCovered(cell) || !HasDoubleHeight(CellSizeOf(cell))) return;
    UncoverCells(row, column, SIZE_DOUBLE_HEIGHT);
    if (HasDoubleWidth(CellSizeOf(cell)) && column + 1 < kPageColumns)
        UncoverCells(row, column + 1, SIZE_DOUBLE_HEIGHT);
}

using Columns = std::bitset<kPageColumns>;

// Columns 0 to end - 1.
Columns FirstColumns(int end) { return ~Columns() >> (kPageColumns - end); }

Columns DirtyColumns(const ScreenCell* cells, int end)
{
    uint64_t words[2] = {0, 0};  // columns 0 to 63, 64 to 79
    for (int column = 0; column < end; ++column)
        words[column >> 6] |= uint64_t(GetField(cells[column].w1, kW1Dirty)) << (column & 63);
    return Columns(words[1]) << 64 | Columns(words[0]);
}

// One cell after the other: an enlarged cell covers or releases its neighbours as it goes.
Columns HandOverInTurn(int row, int end)
{
    Columns columns;
    for (int column = 0; column < end; ++column) {
        ScreenCell& cell = CellAt(row, column);
        if (!CellDirty(cell)) continue;
        // Applying the normal size again covers and releases nothing: only enlarged cells need it.
        if (!CellCovered(cell) && CellSizeOf(cell) != SIZE_NORMAL) SetCellSize(row, column, CellSizeOf(cell));
        cell.w1 &= ~kW1Dirty;
        columns[size_t(column)] = true;
    }
    return columns;
}

}  // namespace

void DamageRow(int row)
{
    DecoderScreen& s = Screen();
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
        columns = HandOverInTurn(row, end);
    } else {
        // A row of normal characters only (the most usual, and often dirty all along) hands its
        // cells over in one sweep.
        columns = (all & kW1Dirty) ? FirstColumns(end) : DirtyColumns(cells, end);
#pragma GCC unroll 4
        for (int column = 0; column < end; ++column) cells[column].w1 &= ~kW1Dirty;
    }
    PageDamage& damage = ActiveDecoder().damage;
    damage.cells[row] |= columns;
    damage.rows |= 1u << row;
}

void DamageRows(int first, int last)
{
    first = ClampRow(first);
    last = ClampRow(last);
    for (int row = first; row <= last; ++row) {
        for (int column = 0; column <= LastColumn(); ++column) {
            SetCellSize(row, column, CellSizeOf(CellAt(row, column)));
            UncoverBelowScrollArea(row, column);
        }
    }
    for (int row = first; row <= last; ++row) DamageRow(row);
}

void DEC_DrawScreen()
{
    Trace("DEC_DrawScreen(void)");
    DecoderScreen& s = Screen();
    for (uint8_t& colour : s.rowColour) colour = uint8_t(s.fullScreenColour);
    DamageRows(0, s.lastRow);
    Sink().drawScreen();
}

PageDamage TakeDamage()
{
    PageDamage taken = ActiveDecoder().damage;
    ActiveDecoder().damage = PageDamage{};
    return taken;
}

}  // namespace kvd
