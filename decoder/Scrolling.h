// The scrolling area.
#pragma once

namespace kvd {

bool HasScrollArea();

// Moves the rows of the scrolling area one row up or down; nothing without an area.
void ScrollArea(bool up);

// Implicit scrolling on and no area; the old edges are drawn again.
void RemoveScrollArea();

// Draws a row and the rows above and below it, as far as they are shown.
void DrawRowAndNeighbours(int row);

}  // namespace kvd
