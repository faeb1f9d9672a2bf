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

// A redefined character loses the cells that hold it. Called before damage is drawn. (A changed
// colour table or DCLUT loses nothing: the decoder makes every cell that shows a changed entry
// damage, its row colour and the page background included.)
void ForgetCellsOfRedefinedDrcs();

// The uncovered cells of a row that the surface lacks.
std::bitset<kPageColumns> UndrawnCells(int row);

}  // namespace kvd
