// The scrolling area.
#pragma once

namespace kvd {

struct Decoder;

bool HasScrollArea(Decoder& d);

// Moves the rows of the scrolling area one row up or down; nothing without an area.
void ScrollArea(Decoder& d, bool up);

// Implicit scrolling on and no area; the old edges are drawn again.
void RemoveScrollArea(Decoder& d);

// Draws a row and the rows above and below it, as far as they are shown.
void DrawRowAndNeighbours(Decoder& d, int row);
// The changed cells of a row and of the rows above and below it become damage.
void HandOverRowAndNeighbours(Decoder& d, int row);

}  // namespace kvd
