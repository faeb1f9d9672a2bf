// Erasing and inserting or deleting lines in ANSI mode.
#pragma once

namespace kvd {

// ED: 0 to the end of the row, 1 up to the cursor, 2 the page (enters ANSI mode).
void EraseDisplay(int how);
// EL: 0 to the end of the row, 1 up to the cursor, 2 the whole row.
void EraseLine(int how);

// IL and DL: the rows from the cursor's down move by one.
void InsertLine();
void DeleteLine();

}  // namespace kvd
