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

}  // namespace

void DamageRow(Decoder& d, int row)
{
    DecoderScreen& s = d.screen;
    if (row < 0 || row > s.lastRow || row >= kPageRows) return;
    ScreenCell* cells = s.cells[row];
    const int end = s.lastColumn < kPageColumns ? s.lastColumn + 1 : kPageColumns;
    uint32_t any = 0;
    for (int column = 0; column < end; ++column) any |= cells[column].w1;
    if (!(any & kW1Dirty)) return;
    uint64_t columns[2] = {0, 0};  // 0 to 63, 64 to 79
    for (int column = 0; column < end; ++column) {
        ScreenCell& cell = cells[column];
        if (!CellDirty(cell)) continue;
        // Applying the normal size again covers and releases nothing: only enlarged cells need it.
        if (!CellCovered(cell) && CellSizeOf(cell) != SIZE_NORMAL) SetCellSize(d, row, column, CellSizeOf(cell));
        cell.w1 &= ~kW1Dirty;
        columns[column >> 6] |= uint64_t(1) << (column & 63);
    }
    PageDamage& damage = d.damage;
    damage.cells[row] |= std::bitset<kPageColumns>(columns[1]) << 64 | std::bitset<kPageColumns>(columns[0]);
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
    d.sink.drawScreen();
}

PageDamage TakeDamage(Decoder& d)
{
    PageDamage taken = d.damage;
    d.damage = PageDamage{};
    return taken;
}

PageDamage TakeDamage() { return TakeDamage(ActiveDecoder()); }

}  // namespace kvd
