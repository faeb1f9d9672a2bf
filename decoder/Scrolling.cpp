#include "decoder/Scrolling.h"

#include "decoder/DecoderScreen.h"
#include "decoder/DecoderSink.h"
#include "decoder/PageDamage.h"

namespace kvd {

namespace {

void MoveRow(int from, int to)
{
    DecoderScreen& s = Screen();
    for (int column = 0; column < kPageColumns; ++column) {
        ScreenCell cell = s.cells[from][column];
        SetW2(cell, kW2Row, uint32_t(to));
        s.cells[to][column] = cell;
        s.marks[to][column] = s.marks[from][column];
    }
}

// A cell moved up keeps its covered bit only under an enlarged left neighbour.
void UncoverOrphans(int row)
{
    for (int column = 0; column < kPageColumns; ++column) {
        ScreenCell& cell = CellAt(row, column);
        if (!CellCovered(cell)) continue;
        if (column == 0 || !HasDoubleWidth(CellSizeOf(CellAt(row, column - 1)))) cell.w1 &= ~kW1Covered;
    }
}

bool RowColoursPlain()
{
    const DecoderScreen& s = Screen();
    for (int row = 0; row <= s.lastRow && row < kRowColours; ++row)
        if (s.rowColour[row] != s.fullScreenColour) return false;
    return true;
}

}  // namespace

bool HasScrollArea()
{
    const DecoderScreen& s = Screen();
    return s.scrollTop <= s.scrollBottom && s.scrollBottom < kPageRows;
}

void ScrollArea(bool up)
{
    if (!HasScrollArea()) return;
    const DecoderScreen& s = Screen();
    const int top = s.scrollTop, bottom = s.scrollBottom;
    // The window's rows are about to move with the model's: what they still owe is drawn first.
    Sink().drawDamage();
    if (top == bottom && !s.implicitScrollOff) {
        BlankRow(top);
    } else if (up) {
        for (int row = top + 1; row <= bottom; ++row) {
            MoveRow(row, row - 1);
            UncoverOrphans(row - 1);
        }
        BlankRow(bottom);
    } else {
        for (int row = bottom - 1; row >= top; --row) MoveRow(row, row + 1);
        BlankRow(top);
    }
    if (RowColoursPlain()) {
        Sink().scrollBlit(top, bottom, up);
        DamageRow(up ? bottom : top);  // the row that came in is blank and dirty
    } else {
        DamageRows(top, bottom);
    }
}

void RemoveScrollArea()
{
    DecoderScreen& s = Screen();
    s.implicitScrollOff = 0;
    if (s.scrollTop != kNoScrollRow) {
        DrawRowAndNeighbours(s.scrollTop);
        DrawRowAndNeighbours(s.scrollBottom);
    }
    s.scrollTop = kNoScrollRow;
    s.scrollBottom = kNoScrollRow;
}

void DrawRowAndNeighbours(int row)
{
    for (int r = row - 1; r <= row + 1; ++r)
        if (r >= 0 && r <= LastRow()) DamageRow(r);
}

}  // namespace kvd
