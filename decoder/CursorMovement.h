// Moving the cursor: single steps with line wrap and implicit scrolling, and
// addressing.
#pragma once

#include "decoder/DecoderScreen.h"

namespace kvd {

// The cursor at the last column moves to the next row, or stays where autowrap is off.
void AdvancePastRowEnd();

// APF: a column on, at the end of the row the wrap or the stop of AdvancePastRowEnd.
inline void AdvanceColumn()
{
    DecoderScreen& s = Screen();
    if (s.cursorColumn < s.lastColumn)
        ++s.cursorColumn;
    else
        AdvancePastRowEnd();
}
void CursorBack();  // APB
void MoveDown();    // APD
void MoveUp();      // APU

// Puts the cursor at (row, column); a row or column outside the page becomes 0.
// The previous row is drawn again and the serial attributes are reset.
void AddressCursor(int row, int column);

// Clears the parallel attributes after APH and every cursor addressing.
void SerialAttributesReset();

}  // namespace kvd
