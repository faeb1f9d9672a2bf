#include "decoder/Scrolling.h"

#include "decoder/Decoder.h"
#include "decoder/DecoderScreen.h"
#include "decoder/DecoderSink.h"
#include "decoder/PageDamage.h"
#include "decoder/RowSummaries.h"

namespace kvd {

namespace {

void MoveRow(Decoder& d, int from, int to)
{
    DecoderScreen& s = d.screen;
    for (int column = 0; column < kPageColumns; ++column) {
        ScreenCell cell = s.cells[from][column];
        SetW2(cell, kW2Row, uint32_t(to));
        s.cells[to][column] = cell;
        s.marks[to][column] = s.marks[from][column];
    }
    MoveRowSummaries(d, from, to);
}

// A cell moved up keeps its covered bit only under an enlarged left neighbour.
void UncoverOrphans(Decoder& d, int row)
{
    for (int column = 0; column < kPageColumns; ++column) {
        ScreenCell& cell = CellAt(d, row, column);
        if (!CellCovered(cell)) continue;
        if (column == 0 || !HasDoubleWidth(CellSizeOf(CellAt(d, row, column - 1)))) cell.w1 &= ~kW1Covered;
    }
}

bool RowColoursPlain(Decoder& d)
{
    const DecoderScreen& s = d.screen;
    for (int row = 0; row <= s.lastRow && row < kRowColours; ++row)
        if (s.rowColour[row] != s.fullScreenColour) return false;
    return true;
}

}  // namespace

bool HasScrollArea(Decoder& d)
{
    const DecoderScreen& s = d.screen;
    return s.scrollTop <= s.scrollBottom && s.scrollBottom < kPageRows;
}

void ScrollArea(Decoder& d, bool up)
{
    if (!HasScrollArea(d)) return;
    const DecoderScreen& s = d.screen;
    const int top = s.scrollTop, bottom = s.scrollBottom;
    // The window's rows are about to move with the model's: what they still owe is drawn first.
    d.sink.drawing.drawDamage();
    if (top == bottom && !s.implicitScrollOff) {
        BlankRow(d, top);
    } else if (up) {
        for (int row = top + 1; row <= bottom; ++row) {
            MoveRow(d, row, row - 1);
            UncoverOrphans(d, row - 1);
        }
        BlankRow(d, bottom);
    } else {
        for (int row = bottom - 1; row >= top; --row) MoveRow(d, row, row + 1);
        BlankRow(d, top);
    }
    if (RowColoursPlain(d)) {
        d.sink.drawing.scrollBlit(top, bottom, up);
        DamageRow(d, up ? bottom : top);  // the row that came in is blank and dirty
    } else {
        DamageRows(d, top, bottom);
    }
}

void RemoveScrollArea(Decoder& d)
{
    DecoderScreen& s = d.screen;
    s.implicitScrollOff = 0;
    if (s.scrollTop != kNoScrollRow) {
        DrawRowAndNeighbours(d, s.scrollTop);
        DrawRowAndNeighbours(d, s.scrollBottom);
    }
    s.scrollTop = kNoScrollRow;
    s.scrollBottom = kNoScrollRow;
}

void DrawRowAndNeighbours(Decoder& d, int row)
{
    for (int r = row - 1; r <= row + 1; ++r)
        if (r >= 0 && r <= LastRow(d)) DamageRow(d, r);
}

}  // namespace kvd
