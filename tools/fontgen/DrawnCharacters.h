// Characters that several sets share and that must line up with the drawn sets: the rules at the
// top, middle and bottom of the cell and the inset box at code 0x7F.
#pragma once

#include "tools/fontgen/CellGeometry.h"
#include "tools/fontgen/Glyph.h"

namespace kvd {

void DrawLowLine(Glyph& glyph, const CellGeometry& cell);
void DrawOverline(Glyph& glyph, const CellGeometry& cell);
void DrawHorizontalBar(Glyph& glyph, const CellGeometry& cell);
void DrawInsetBox(Glyph& glyph, const CellGeometry& cell);

// A glyph as drawn for an underlined cell: the underline over the bottom rows.
Glyph Underlined(const Glyph& glyph, const CellGeometry& cell);

}  // namespace kvd
