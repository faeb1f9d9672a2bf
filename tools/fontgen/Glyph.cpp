/*
 * Draws shapes into a glyph by setting pels and copies glyphs to and from font faces. Polygon,
 * ellipse and segment share one loop that tests the centre of each pel, so they differ only in the
 * test. Shapes add to what is already there, and pels outside the cell are dropped, so shapes may
 * overlap or overshoot.
 */
#include "tools/fontgen/Glyph.h"

#include <algorithm>
#include <cmath>

namespace kvd {

Glyph EmptyGlyph(int width, int height) { return {width, height, std::vector<char>(size_t(width) * height, 0)}; }

// A pel outside the cell reads as off, so StoreGlyph clears the part of a cell that a smaller
// glyph does not reach.
bool GlyphOn(const Glyph& glyph, int x, int y)
{
    return x >= 0 && y >= 0 && x < glyph.width && y < glyph.height && glyph.pels[size_t(y) * glyph.width + x];
}

void SetPel(Glyph& glyph, int x, int y)
{
    if (x >= 0 && y >= 0 && x < glyph.width && y < glyph.height) glyph.pels[size_t(y) * glyph.width + x] = 1;
}

void FillBox(Glyph& glyph, int x0, int y0, int x1, int y1)
{
    for (int y = std::max(y0, 0); y < std::min(y1, glyph.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, glyph.width); ++x) SetPel(glyph, x, y);
}

namespace {

// Even-odd crossing test with half-open edges, which gives every point on a shared edge to
// exactly one side.
bool InsidePolygon(const std::vector<Point>& corners, Point p)
{
    bool inside = false;
    for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const Point& a = corners[i];
        const Point& b = corners[j];
        // The first condition holds only when the ends lie on different sides of p.y, so
        // horizontal edges are skipped and the division is never by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
    }
    return inside;
}

double DistanceToSegment(Point p, Point a, Point b)
{
    double dx = b.x - a.x;
    double dy = b.y - a.y;
    double lengthSquared = dx * dx + dy * dy;
    // t is the nearest place along the segment, held between 0 and 1, which rounds the ends of a
    // stroke. Equal ends give t = 0 and so a disc.
    double t = lengthSquared > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared, 0.0, 1.0) : 0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

template <typename Test>
void FillWhere(Glyph& glyph, Test inside)
{
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x)
            if (inside(Point{x + 0.5, y + 0.5})) SetPel(glyph, x, y);
}

}  // namespace

void FillPolygon(Glyph& glyph, const std::vector<Point>& corners)
{
    FillWhere(glyph, [&](Point p) { return InsidePolygon(corners, p); });
}

void FillEllipse(Glyph& glyph, Point centre, double radiusX, double radiusY)
{
    FillWhere(glyph, [&](Point p) {
        double u = (p.x - centre.x) / radiusX;
        double v = (p.y - centre.y) / radiusY;
        return u * u + v * v <= 1.0;
    });
}

void StrokeSegment(Glyph& glyph, Point from, Point to, double halfWidth)
{
    FillWhere(glyph, [&](Point p) { return DistanceToSegment(p, from, to) <= halfWidth; });
}

void Invert(Glyph& glyph)
{
    for (char& pel : glyph.pels) pel = !pel;
}

void CentreHorizontally(Glyph& glyph)
{
    int left = glyph.width;
    int right = -1;
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x)
            if (GlyphOn(glyph, x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    // No pel was on, so right is still -1 and there is nothing to centre.
    if (right < 0) return;
    // With width 8 and pels in columns 0 to 4, (8 - 5) / 2 = 1, so they move to columns 1 to 5 and
    // leave 1 empty column on the left and 2 on the right.
    const int shift = (glyph.width - (right - left + 1)) / 2 - left;
    if (shift == 0) return;
    // Moved into a fresh glyph, as shifting in place could overwrite pels not yet read.
    Glyph moved = EmptyGlyph(glyph.width, glyph.height);
    for (int y = 0; y < glyph.height; ++y)
        for (int x = left; x <= right; ++x)
            if (GlyphOn(glyph, x, y)) SetPel(moved, x + shift, y);
    glyph = moved;
}

void StoreGlyph(FontFace& face, int bank, int code, const Glyph& glyph)
{
    for (int y = 0; y < face.cellHeight; ++y)
        for (int x = 0; x < face.cellWidth; ++x) SetGlyphPel(face, bank, code, x, y, GlyphOn(glyph, x, y));
}

Glyph LoadGlyph(const FontFace& face, int bank, int code)
{
    Glyph glyph = EmptyGlyph(face.cellWidth, face.cellHeight);
    for (int y = 0; y < face.cellHeight; ++y)
        for (int x = 0; x < face.cellWidth; ++x)
            if (GlyphPel(face, bank, code, x, y)) SetPel(glyph, x, y);
    return glyph;
}

}  // namespace kvd
