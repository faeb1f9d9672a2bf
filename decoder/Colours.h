// The colour table, the DRCS colour map (DCLUT), the full-screen colour and
// the colour definition units.
#pragma once

#include <cstdint>

namespace kvd {

struct Decoder;

struct Rgb {
    uint8_t red, green, blue;
};

// The 32 default entries.
void ResetColourTable(Decoder& d);
Rgb ColourEntry(Decoder& d, int index);
Rgb ColourEntry(int index);  // the decoder in use
void SetColourEntry(Decoder& d, int index, Rgb colour);

void SetFullScreenColour(Decoder& d, int index);

// US 0x26 Y: the first byte of a colour definition unit.
void ColourUnit(Decoder& d, uint8_t y);

// The entries the colour units and resets of a chunk changed, a changed DCLUT and the DRCS
// characters redefined get their cells redrawn in one pass over the page at the chunk's end, before
// it is drawn: no cell of the window is drawn from the new colours or patterns before, except cells
// that are damage for another cause. The cells that use one of the entries, among them the
// four-colour characters whose DCLUT names one, or the DCLUT, and the cells of the characters
// redefined become dirty and their rows are drawn again.
void RedrawChangedLooks(Decoder& d);

}  // namespace kvd
