// A glyph being drawn: one flag per pel of a cell, x from the left and y from the top.
#pragma once

#include <vector>

#include "decoder/render/FontFile.h"

namespace kvd {

struct Point {
    double x;
    double y;
};

struct Glyph {
    int width = 0;
    int height = 0;
    std::vector<char> pels;
};

Glyph EmptyGlyph(int width, int height);
bool GlyphOn(const Glyph& glyph, int x, int y);
void SetPel(Glyph& glyph, int x, int y);

// Pel rectangle [x0, x1) × [y0, y1), clipped to the cell.
void FillBox(Glyph& glyph, int x0, int y0, int x1, int y1);

// Sets every pel whose centre lies inside the polygon (pel coordinates, edges on pel boundaries).
// Two polygons sharing an edge never both take a pel, so shapes that meet across cells leave no gap.
void FillPolygon(Glyph& glyph, const std::vector<Point>& corners);

// Sets every pel whose centre lies inside the ellipse.
void FillEllipse(Glyph& glyph, Point centre, double radiusX, double radiusY);

// Sets every pel whose centre lies within halfWidth of the segment.
void StrokeSegment(Glyph& glyph, Point from, Point to, double halfWidth);

void Invert(Glyph& glyph);
// Moves the pels sideways so that as many empty columns lie left of them as right (one more on
// the right when the difference is odd).
void CentreHorizontally(Glyph& glyph);

// Stores the glyph as a code of a bank of a face of the same cell size.
void StoreGlyph(FontFace& face, int bank, int code, const Glyph& glyph);
Glyph LoadGlyph(const FontFace& face, int bank, int code);

}  // namespace kvd
