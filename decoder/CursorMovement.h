// Moving the cursor: single steps with line wrap and implicit scrolling, and
// addressing.
#pragma once

namespace kvd {

void AdvanceColumn();  // APF
void CursorBack();     // APB
void MoveDown();       // APD
void MoveUp();         // APU

// Puts the cursor at (row, column); a row or column outside the page becomes 0.
// The previous row is drawn again and the serial attributes are reset.
void AddressCursor(int row, int column);

// Clears the parallel attributes after APH and every cursor addressing.
void SerialAttributesReset();

}  // namespace kvd
