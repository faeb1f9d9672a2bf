// The colours a cell is drawn in: its attributes, the row colour and the full-screen colour
// resolved through the two tables of sources, one for cells without and one with the box bit.
#pragma once

#include "decoder/ScreenCell.h"

namespace kvd {

struct ResolvedColours {
    int foreground;
    int background;
    bool drcs;  // drawn as a multi-colour DRCS character
};

// Bit 0 background 8, bit 1 foreground 8, bit 2 inverted multi-colour DRCS with row flash,
// bit 3 concealed while reveal is off, bit 4 inverted, bit 5 multi-colour DRCS character.
int ColourCode(const ScreenCell& cell, bool reveal);

// The colours of a cell on a row whose row colour is given.
ResolvedColours ResolveColours(const ScreenCell& cell, int rowColour, bool reveal);

// A DRCS character with more than one colour plane.
bool IsMultiColourDrcs(const ScreenCell& cell);

}  // namespace kvd
