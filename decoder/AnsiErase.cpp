#include "decoder/AnsiErase.h"

#include "decoder/AnsiMode.h"
#include "decoder/CharacterSets.h"
#include "decoder/ControlCodes.h"
#include "decoder/Decoder.h"
#include "decoder/DecoderScreen.h"
#include "decoder/DecoderSink.h"
#include "decoder/PageDamage.h"
#include "decoder/Scrolling.h"

namespace kvd {

namespace {

enum EraseHow : int { ERASE_TO_END = 0, ERASE_TO_CURSOR = 1, ERASE_ALL = 2 };

// CAN as if the cursor stood at (row, column); the cursor stays where it is.
void ClearRowFrom(Decoder& d, int row, int column)
{
    DecoderScreen& s = d.screen;
    const uint16_t cursorRow = s.cursorRow, cursorColumn = s.cursorColumn;
    s.cursorRow = uint16_t(row);
    s.cursorColumn = uint16_t(column);
    ClearToEndOfRow(d);
    s.cursorRow = cursorRow;
    s.cursorColumn = cursorColumn;
}

// Spaces written with the current attributes, so the erased part takes the
// colours the host chose; each goes to its own column whatever the size.
void SpacesBeforeCursor(Decoder& d)
{
    DecoderScreen& s = d.screen;
    const uint16_t row = s.cursorRow, end = s.cursorColumn;
    for (uint16_t column = 0; column < end; ++column) {
        s.cursorRow = row;
        s.cursorColumn = column;
        WriteChar(d, ' ', 0);
    }
    s.cursorRow = row;
    s.cursorColumn = end;
    DamageRow(d, row);
}

// The rows from the cursor's to the last row as a scrolling area of their own.
void ScrollBelowCursor(Decoder& d, bool up)
{
    DecoderScreen& s = d.screen;
    const uint16_t top = s.scrollTop, bottom = s.scrollBottom;
    s.scrollTop = s.cursorRow;
    s.scrollBottom = s.lastRow;
    ScrollArea(d, up);
    s.scrollTop = top;
    s.scrollBottom = bottom;
}

}  // namespace

void EraseDisplay(Decoder& d, int how)
{
    switch (how) {
    case ERASE_TO_END: ClearToEndOfRow(d); break;
    case ERASE_TO_CURSOR:
        for (int row = 0; row < CursorRow(d); ++row) ClearRowFrom(d, row, 0);
        SpacesBeforeCursor(d);
        break;
    case ERASE_ALL: EnterAnsiMode(d); break;
    default: break;
    }
}

void EraseLine(Decoder& d, int how)
{
    switch (how) {
    case ERASE_TO_END: ClearToEndOfRow(d); break;
    case ERASE_TO_CURSOR: SpacesBeforeCursor(d); break;
    case ERASE_ALL: ClearRowFrom(d, CursorRow(d), 0); break;
    default: break;
    }
}

void InsertLine(Decoder& d) { ScrollBelowCursor(d, false); }

void DeleteLine(Decoder& d) { ScrollBelowCursor(d, true); }

}  // namespace kvd
