/*
 * Fills full-width rules and the inset box from the shared cell geometry; the drawing functions
 * add pels to the glyph and clear none, and Underlined works on a copy, leaving its argument as it
 * was.
 */
#include "tools/fontgen/DrawnCharacters.h"

namespace kvd {

void DrawLowLine(Glyph& glyph, const CellGeometry& cell)
{
    FillBox(glyph, 0, cell.height - cell.ruleHeight, cell.width, cell.height);
}

void DrawOverline(Glyph& glyph, const CellGeometry& cell) { FillBox(glyph, 0, 0, cell.width, cell.ruleHeight); }

void DrawHorizontalBar(Glyph& glyph, const CellGeometry& cell)
{
    FillBox(glyph, 0, cell.lineY, cell.width, cell.lineY + cell.lineHeight);
}

void DrawInsetBox(Glyph& glyph, const CellGeometry& cell)
{
    FillBox(glyph, cell.insetX, cell.insetY, cell.width - cell.insetX, cell.height - cell.insetY);
}

Glyph Underlined(const Glyph& glyph, const CellGeometry& cell)
{
    Glyph lined = glyph;
    DrawLowLine(lined, cell);
    return lined;
}

}  // namespace kvd
