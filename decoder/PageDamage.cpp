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

// The dirty cells of the shown columns become damage and lose their marks.
[[gnu::always_inline]] inline void TakeDirtyCells(Decoder& d, int row, const RowColumns& shown)
{
    RowColumns& dirty = d.rows.dirty[row];
    d.damage.cells[row] |= dirty & shown;
    d.damage.rows |= 1u << row;
    dirty &= ~shown;
}

// A row whose cells (shown or not) all have normal size no longer counts as one that may hold
// others: its hand-overs then take its changed cells as they are, and may wait.
void ForgetNormalRow(Decoder& d, int row)
{
    // Two cells (each word 1, then word 2 above it) at a time: they lie unaligned in the packed
    // page image.
    using CellPair = uint64_t __attribute__((vector_size(16)));
    static_assert(kPageColumns % 2 == 0 && sizeof(CellPair) == 2 * sizeof(ScreenCell));
    const auto* bytes = reinterpret_cast<const unsigned char*>(d.screen.cells[row]);
    CellPair words{};
    for (int column = 0; column < kPageColumns; column += 2) {
        CellPair pair;
        std::memcpy(&pair, bytes + column * sizeof(ScreenCell), sizeof pair);
        words |= pair;
    }
    if (!((words[0] | words[1]) >> 32 & kW2Size)) d.rows.sized &= ~(1u << row);
}

// The first of the columns left (bit i: column i of cells) whose cell is enlarged and not covered,
// or -1; it and the columns before it leave left. Applying the normal size again covers and
// releases nothing: only enlarged cells need it, and most changed cells pass here in a few steps.
[[gnu::always_inline]] inline int NextEnlarged(const ScreenCell* cells, uint64_t& left)
{
    while (left) {
        const int bit = __builtin_ctzll(left);
        left &= left - 1;
        if ((cells[bit].w2 & kW2Size) && !(cells[bit].w1 & kW1Covered)) return bit;
    }
    return -1;
}

// The cells below the columns (bit i: column 64 * half + i) of a row are drawn through the
// double-height cells above them: they lose their changed marks, and the columns are emptied.
[[gnu::always_inline]] inline void TakeMarksBelow(Decoder& d, int row, int half, uint64_t& columns)
{
    if (!columns) return;
    d.rows.dirty[row + 1] &= ~(RowColumns(columns) << (64 * half));
    columns = 0;
}

// One dirty cell after the other: an enlarged cell covers or releases its neighbours as it goes,
// and so takes or gives their marks, which are read afresh after it (only cells right of it or
// below it change). Kept apart, so that the usual row, which needs none of it, is handed over
// without saving registers.
[[gnu::noinline]] void HandOverInTurn(Decoder& d, int row)
{
    const int end = LastColumn(d) < kPageColumns ? LastColumn(d) + 1 : kPageColumns;
    const RowColumns& dirty = d.rows.dirty[row];
    const ScreenCell* cells = d.screen.cells[row];
    // The row below, where double height covers it.
    const ScreenCell* below = row + 1 < kPageRows ? d.screen.cells[row + 1] : nullptr;
    bool enlarged = false;
    for (int half = 0; half * 64 < end; ++half) {
        const int base = half * 64;
        const uint64_t shown = end - base >= 64 ? ~uint64_t(0) : (uint64_t(1) << (end - base)) - 1;
        uint64_t left = ColumnWordsOf(dirty)[half] & shown;
        // The columns below double-height cells that cover what they covered: their marks go at
        // once, before anything else reads them.
        uint64_t coveredBelow = 0;
        for (int bit; (bit = NextEnlarged(cells + base, left)) >= 0;) {
            const int column = base + bit, size = CellSizeOf(cells[column]);
            enlarged = true;
            if (size == SIZE_DOUBLE_HEIGHT && below && (below[column].w1 & kW1Covered) &&
                !(below[column].w2 & kW2Size)) {
                coveredBelow |= uint64_t(1) << bit;
                continue;
            }
            TakeMarksBelow(d, row, half, coveredBelow);
            // Most cover what they covered (SetCellSize's short way; the cell's own mark is there).
            if (CoversAlready(d, row, column, size)) {
                CoverAgain(d, row, column, size);
                if (HasDoubleWidth(size)) left &= ~(uint64_t(2) << bit);
                continue;
            }
            ResizeCell(d, row, column, size);
            left = ColumnWordsOf(dirty)[half] & shown & ~((uint64_t(2) << bit) - 1);
        }
        TakeMarksBelow(d, row, half, coveredBelow);
    }
    if (!enlarged) ForgetNormalRow(d, row);
    TakeDirtyCells(d, row, ShownColumns(d));
}

// HandOverDirtyCells, with the shown columns at hand.
[[gnu::always_inline]] inline void HandOverShown(Decoder& d, int row, const RowColumns& shown)
{
    // A row that holds normal characters only (the most usual) hands its changed cells over as
    // they are.
    if (d.rows.sized >> row & 1)
        HandOverInTurn(d, row);
    else
        TakeDirtyCells(d, row, shown);
}

}  // namespace

void HandOverDirtyCells(Decoder& d, int row) { HandOverShown(d, row, ShownColumns(d)); }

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

uint32_t RowsWhollyDamaged(const Decoder& d, uint32_t rows)
{
    const ColumnWords shown = ColumnWordsOf(ShownColumns(d));
    uint32_t whole = 0;
    for (rows &= d.damage.rows & ShownRows(d) & ~d.rows.sized; rows; rows &= rows - 1) {
        const int row = __builtin_ctz(rows);
        const ColumnWords left = (~ColumnWordsOf(d.damage.cells[row]) | ColumnWordsOf(d.rows.dirty[row])) & shown;
        if (!(left[0] | left[1])) whole |= 1u << row;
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
    const RowColumns& shown = ShownColumns(d);
    const ColumnWords shownWords = ColumnWordsOf(shown);
    const uint64_t low = shownWords[0], high = shownWords[1];
    const int last = LastRow(d) < kPageRows ? LastRow(d) : kPageRows - 1;
    for (int row = 0; row <= last; ++row) {
        const ColumnWords dirty = ColumnWordsOf(d.rows.dirty[row]);
        if ((dirty[0] & low) | (dirty[1] & high)) HandOverShown(d, row, shown);
    }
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
