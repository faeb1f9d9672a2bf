// Erasing and inserting or deleting lines in ANSI mode.
#pragma once

namespace kvd {

struct Decoder;

// ED: 0 to the end of the row, 1 up to the cursor, 2 the page (enters ANSI mode).
void EraseDisplay(Decoder& d, int how);
// EL: 0 to the end of the row, 1 up to the cursor, 2 the whole row.
void EraseLine(Decoder& d, int how);

// IL and DL: the rows from the cursor's down move by one.
void InsertLine(Decoder& d);
void DeleteLine(Decoder& d);

}  // namespace kvd
