#include "decoder/AnsiErase.h"

#include "decoder/AnsiMode.h"
#include "decoder/CharacterSets.h"
#include "decoder/ControlCodes.h"
#include "decoder/DecoderScreen.h"
#include "decoder/DecoderSink.h"
#include "decoder/PageDamage.h"
#include "decoder/Scrolling.h"

namespace kvd {

namespace {

enum EraseHow : int { ERASE_TO_END = 0, ERASE_TO_CURSOR = 1, ERASE_ALL = 2 };

// CAN as if the cursor stood at (row, column); the cursor stays where it is.
void ClearRowFrom(int row, int column)
{
    DecoderScreen& s = Screen();
    const uint16_t cursorRow = s.cursorRow, cursorColumn = s.cursorColumn;
    s.cursorRow = uint16_t(row);
    s.cursorColumn = uint16_t(column);
    ClearToEndOfRow();
    s.cursorRow = cursorRow;
    s.cursorColumn = cursorColumn;
}

// Spaces written with the current attributes, so the erased part takes the
// colours the host chose; each goes to its own column whatever the size.
void SpacesBeforeCursor()
{
    DecoderScreen& s = Screen();
    const uint16_t row = s.cursorRow, end = s.cursorColumn;
    for (uint16_t column = 0; column < end; ++column) {
        s.cursorRow = row;
        s.cursorColumn = column;
        WriteChar(' ', 0);
    }
    s.cursorRow = row;
    s.cursorColumn = end;
    DamageRow(row);
}

// The rows from the cursor's to the last row as a scrolling area of their own.
void ScrollBelowCursor(bool up)
{
    DecoderScreen& s = Screen();
    const uint16_t top = s.scrollTop, bottom = s.scrollBottom;
    s.scrollTop = s.cursorRow;
    s.scrollBottom = s.lastRow;
    ScrollArea(up);
    s.scrollTop = top;
    s.scrollBottom = bottom;
}

}  // namespace

void EraseDisplay(int how)
{
    switch (how) {
    case ERASE_TO_END: ClearToEndOfRow(); break;
    case ERASE_TO_CURSOR:
        for (int row = 0; row < CursorRow(); ++row) ClearRowFrom(row, 0);
        SpacesBeforeCursor();
        break;
    case ERASE_ALL: EnterAnsiMode(); break;
    default: break;
    }
}

void EraseLine(int how)
{
    switch (how) {
    case ERASE_TO_END: ClearToEndOfRow(); break;
    case ERASE_TO_CURSOR: SpacesBeforeCursor(); break;
    case ERASE_ALL: ClearRowFrom(CursorRow(), 0); break;
    default: break;
    }
}

void InsertLine() { ScrollBelowCursor(false); }

void DeleteLine() { ScrollBelowCursor(true); }

}  // namespace kvd
