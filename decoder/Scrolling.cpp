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

// A cell moved up keeps its covered bit only under an enlarged left neighbour; one that loses it
// shows itself instead of the lower half that the window moved up with it. Whether any did.
bool UncoverOrphans(Decoder& d, int row)
{
    bool any = false;
    for (int column = 0; column < kPageColumns; ++column) {
        ScreenCell& cell = CellAt(d, row, column);
        if (!CellCovered(cell)) continue;
        if (column > 0 && HasDoubleWidth(CellSizeOf(CellAt(d, row, column - 1)))) continue;
        cell.w1 &= ~kW1Covered;
        MarkDirty(d, row, column);
        any = true;
    }
    return any;
}

// A blit carries a row's colour along with its pels, while rowColour stays with the screen row, so
// the blit serves only when the rows tested all have the full-screen colour.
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
    uint32_t uncovered = 0;  // rows whose cells lost their cover moving up
    // The rows are about to move: the cells still waiting are handed over where they stand, and
    // the window draws what its rows still owe, whether or not anything takes the damage.
    if (HandOverWaits(d)) DamageDirtyRows(d);
    d.sink.drawing.drawDamage();
    if (top == bottom && !s.implicitScrollOff) {
        BlankRow(d, top);
    } else if (up) {
        for (int row = top + 1; row <= bottom; ++row) {
            MoveRow(d, row, row - 1);
            if (UncoverOrphans(d, row - 1)) uncovered |= 1u << (row - 1);
        }
        BlankRow(d, bottom);
    } else {
        for (int row = bottom - 1; row >= top; --row) MoveRow(d, row, row + 1);
        BlankRow(d, top);
    }
    if (RowColoursPlain(d)) {
        d.sink.drawing.scrollBlit(top, bottom, up);
        DamageRow(d, up ? bottom : top);  // the row that came in is blank and dirty
        for (int row = top; row < bottom; ++row)
            if (uncovered >> row & 1) DamageRow(d, row);
        // Tall characters are drawn otherwise on the bottom row of the area: the row that came to
        // it or left it is drawn anew, down to the row below the area.
        const int edge = up ? bottom - 1 : bottom;
        if (edge >= top && RowMayHoldEnlarged(d, edge)) DamageRows(d, edge, bottom + 1);
    } else {
        DamageRows(d, top, bottom);
    }
}

void RemoveScrollArea(Decoder& d)
{
    DecoderScreen& s = d.screen;
    s.implicitScrollOff = 0;
    // The old edges are damaged while the fields still name them.
    if (s.scrollTop != kNoScrollRow) {
        DrawRowAndNeighbours(d, s.scrollTop);
        DrawRowAndNeighbours(d, s.scrollBottom);
    }
    s.scrollTop = kNoScrollRow;
    s.scrollBottom = kNoScrollRow;
}

void HandOverRowAndNeighbours(Decoder& d, int row)
{
    for (int r = row - 1; r <= row + 1; ++r) DamageRow(d, r);
}

void DrawRowAndNeighbours(Decoder& d, int row)
{
    HandOverRowAndNeighbours(d, row);
    // Tall characters are drawn otherwise beside the edges of the scrolling area and of
    // protected rows.
    if (row >= 0 && row < kPageRows) DamageWholeRows(d, (7u << row) >> 1);
}

}  // namespace kvd
