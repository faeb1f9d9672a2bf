// What the window surface holds of the page: the cells drawn on it from the page model since it
// last lost them. The decoder reports every change of a cell as damage, so a cell drawn and not
// lost since shows what drawing it again would; a picture of the page then draws only the cells
// the surface lacks instead of the whole page.
#pragma once

#include <bitset>

#include "decoder/DecoderScreen.h"

namespace kvd {

// Columns of a row just drawn; a covered cell among them (filled with the row colour) has painted
// over part of the enlarged character beside or above it, which is lost.
void NoteDrawnCells(int row, const bool (&made)[kPageColumns]);

// The surface no longer shows its cells: made anew, painted over, marked.
void ForgetDrawnCells();

// A scroll moved the drawn cells with their rows; the row that came in shows the one it replaced.
void ScrollDrawnCells(int top, int bottom, bool up);

// What may change the look of cells without their being damage: a redefined character loses the
// cells that hold it, a changed colour table or DCLUT (whose four-colour characters and row
// colours reach many cells) loses them all. Called before damage is drawn.
void ForgetCellsOfChangedLooks();

// The uncovered cells of a row that the surface lacks.
std::bitset<kPageColumns> UndrawnCells(int row);

}  // namespace kvd
