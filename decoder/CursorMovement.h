// Moving the cursor: single steps with line wrap and implicit scrolling, and
// addressing.
#pragma once

#include "decoder/DecoderScreen.h"

namespace kvd {

struct Decoder;

// The cursor at the last column moves to the next row, or stays where autowrap is off.
void AdvancePastRowEnd(Decoder& d);

// APF: a column on, at the end of the row the wrap or the stop of AdvancePastRowEnd.
inline void AdvanceColumn(Decoder& d)
{
    DecoderScreen& s = d.screen;
    if (s.cursorColumn < s.lastColumn)
        ++s.cursorColumn;
    else
        AdvancePastRowEnd(d);
}
void CursorBack(Decoder& d);  // APB
void MoveDown(Decoder& d);    // APD
void MoveUp(Decoder& d);      // APU

// Puts the cursor at (row, column); a row or column outside the page becomes 0.
// The previous row is drawn again and the serial attributes are reset.
void AddressCursor(Decoder& d, int row, int column);

// Clears the parallel attributes after APH and every cursor addressing.
void SerialAttributesReset(Decoder& d);

}  // namespace kvd
