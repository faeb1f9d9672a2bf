/*
 * Draws the third mosaic set from the cell geometry, without the letter font. Codes from 0x60 up
 * are mostly inverses of the smooth mosaics, while 0x40 to 0x5E are looked up in a table that
 * gives each code a mask of strokes. The mask goes to four drawers in turn, each acting on its own
 * bits and ignoring the others. All of them add to one glyph, and they take their positions from
 * the same CellGeometry, which is what makes lines meet across cells.
 */
#include "tools/fontgen/ThirdMosaicFace.h"

#include <algorithm>

#include "tools/fontgen/DrawnCharacters.h"
#include "tools/fontgen/SmoothMosaics.h"

namespace kvd {

namespace {

// The strokes and shapes a character of this set is drawn from.
enum Stroke : unsigned {
    // Each stroke is one bit, so a character is the OR of its parts and a new stroke needs a free
    // bit and a drawer that tests it.
    ARM_UP = 1u << 0,  // light stroke from the centre to the top edge
    ARM_DOWN = 1u << 1,
    ARM_LEFT = 1u << 2,
    ARM_RIGHT = 1u << 3,
    HEAVY_LEFT = 1u << 4,  // the middle sixel row from the vertical stroke to the left edge
    HEAVY_RIGHT = 1u << 5,
    DIAGONAL_UP_LEFT = 1u << 6,     // top-edge centre to left-edge middle
    DIAGONAL_UP_RIGHT = 1u << 7,    // top-edge centre to right-edge middle
    DIAGONAL_DOWN_LEFT = 1u << 8,   // left-edge middle to bottom-edge centre
    DIAGONAL_DOWN_RIGHT = 1u << 9,  // right-edge middle to bottom-edge centre
    SMALL_DOT = 1u << 10,
    LARGE_DISC = 1u << 11,
    LARGE_RING = 1u << 12,
    ARROW_RIGHT = 1u << 13,
    ARROW_LEFT = 1u << 14,
    ARROW_UP = 1u << 15,
    ARROW_DOWN = 1u << 16,
};

// Pairs a code with its strokes. ThirdMosaicGlyph finds the entry by searching, so the order of
// the table does not matter.
struct DrawnCode {
    int code;
    unsigned strokes;
};

constexpr unsigned kVertical = ARM_UP | ARM_DOWN;
constexpr unsigned kHorizontal = ARM_LEFT | ARM_RIGHT;
constexpr unsigned kHeavy = HEAVY_LEFT | HEAVY_RIGHT;

// Box-drawing characters are named by the arms that leave the centre: 0x52, right and down, is the
// top left corner of a box, and 0x58, left, right and down, is a tee hanging from a horizontal
// line.
constexpr DrawnCode kCodes[] = {
    {0x40, ARM_UP | kHeavy},
    {0x41, ARM_DOWN | kHeavy},
    {0x42, kVertical | HEAVY_RIGHT},
    {0x43, kVertical | HEAVY_LEFT},
    {0x44, DIAGONAL_UP_LEFT | DIAGONAL_DOWN_LEFT},
    {0x45, DIAGONAL_UP_RIGHT | DIAGONAL_DOWN_RIGHT},
    {0x46, DIAGONAL_DOWN_LEFT | DIAGONAL_DOWN_RIGHT},
    {0x47, DIAGONAL_UP_LEFT | DIAGONAL_UP_RIGHT},
    {0x48, DIAGONAL_UP_LEFT},
    {0x49, DIAGONAL_UP_RIGHT},
    {0x4A, DIAGONAL_DOWN_LEFT},
    {0x4B, DIAGONAL_DOWN_RIGHT},
    {0x4C, kVertical | kHeavy},
    {0x4D, SMALL_DOT},
    {0x4E, LARGE_DISC},
    {0x4F, LARGE_RING},
    {0x50, kVertical},
    {0x51, kHorizontal},
    {0x52, ARM_RIGHT | ARM_DOWN},
    {0x53, ARM_LEFT | ARM_DOWN},
    {0x54, ARM_UP | ARM_RIGHT},
    {0x55, ARM_UP | ARM_LEFT},
    {0x56, kVertical | ARM_RIGHT},
    {0x57, kVertical | ARM_LEFT},
    {0x58, kHorizontal | ARM_DOWN},
    {0x59, kHorizontal | ARM_UP},
    {0x5A, kVertical | kHorizontal},
    {0x5B, ARROW_RIGHT},
    {0x5C, ARROW_LEFT},
    {0x5D, ARROW_UP},
    {0x5E, ARROW_DOWN},
};

// Every arm runs across the whole crossing of the light strokes, not just to its centre. Two arms
// that form a corner therefore share the crossing square, and no notch is left at the outside of
// the bend.
void DrawArms(Glyph& glyph, const CellGeometry& c, unsigned strokes)
{
    int right = c.lineX + c.lineWidth;
    int bottom = c.lineY + c.lineHeight;
    if (strokes & ARM_UP) FillBox(glyph, c.lineX, 0, right, bottom);
    if (strokes & ARM_DOWN) FillBox(glyph, c.lineX, c.lineY, right, c.height);
    if (strokes & ARM_LEFT) FillBox(glyph, 0, c.lineY, right, bottom);
    if (strokes & ARM_RIGHT) FillBox(glyph, c.lineX, c.lineY, c.width, bottom);
    // The heavy arms have the height of the middle sixel row but still reach over the full width
    // of the vertical stroke, so left and right halves overlap there and join without a gap.
    if (strokes & HEAVY_LEFT) FillBox(glyph, 0, c.bandTop, right, c.bandBottom);
    if (strokes & HEAVY_RIGHT) FillBox(glyph, c.lineX, c.bandTop, c.width, c.bandBottom);
}

// The diagonals end on the middles of the light strokes of the neighbouring cells.
void DrawDiagonals(Glyph& glyph, const CellGeometry& c, unsigned strokes)
{
    // The end points are the middles of the light strokes, not of the cell: with lineX 5 and
    // lineWidth 2 the top point is at x = 6.0 whatever the cell width.
    Point top{c.lineX + c.lineWidth / 2.0, 0};
    Point bottom{top.x, double(c.height)};
    Point left{0, c.lineY + c.lineHeight / 2.0};
    Point right{double(c.width), left.y};
    // Takes the larger of the two line measures, as a diagonal has a single thickness where the
    // light strokes may differ in width and height.
    double half = std::max(c.lineWidth, c.lineHeight) / 2.0;
    if (strokes & DIAGONAL_UP_LEFT) StrokeSegment(glyph, top, left, half);
    if (strokes & DIAGONAL_UP_RIGHT) StrokeSegment(glyph, top, right, half);
    if (strokes & DIAGONAL_DOWN_LEFT) StrokeSegment(glyph, left, bottom, half);
    if (strokes & DIAGONAL_DOWN_RIGHT) StrokeSegment(glyph, right, bottom, half);
}

void DrawDots(Glyph& glyph, const CellGeometry& c, unsigned strokes)
{
    // Dots are centred on the cell itself, unlike the diagonals and arrows, which follow the light
    // strokes.
    Point centre{c.width / 2.0, c.height / 2.0};
    double radiusX = c.width / 2.0;
    // The disc and ring span the full cell width but stop insetY short of the top and bottom
    // edges.
    double radiusY = c.height / 2.0 - c.insetY;
    // The dot is half the cell wide and as tall as the middle sixel row.
    if (strokes & SMALL_DOT) FillEllipse(glyph, centre, c.width / 4.0, (c.bandBottom - c.bandTop) / 2.0);
    if (strokes & LARGE_DISC) FillEllipse(glyph, centre, radiusX, radiusY);
    // The ring is the full disc minus a smaller one, each radius reduced by the matching line
    // measure. The inner disc needs a glyph of its own, of equal size, so the two can be compared
    // pel by pel.
    if (strokes & LARGE_RING) {
        Glyph inner = EmptyGlyph(c.width, c.height);
        FillEllipse(glyph, centre, radiusX, radiusY);
        FillEllipse(inner, centre, radiusX - c.lineWidth, radiusY - c.lineHeight);
        // This clears everything inside the inner disc, including strokes drawn earlier. It does
        // no harm because 0x4F has the ring as its only stroke.
        for (size_t i = 0; i < glyph.pels.size(); ++i) glyph.pels[i] = glyph.pels[i] && !inner.pels[i];
    }
}

// Arrows: a light shaft from one edge and a solid head taking the far two thirds.
void DrawArrows(Glyph& glyph, const CellGeometry& c, unsigned strokes)
{
    double midY = c.lineY + c.lineHeight / 2.0;
    double midX = c.lineX + c.lineWidth / 2.0;
    double w = c.width;
    double h = c.height;
    if (strokes & ARROW_RIGHT) {
        // The shaft runs one pel past a third of the width so that it overlaps the base of the
        // head. In a cell 12 wide it covers columns 0 to 4, and the head goes from x = 4 to its
        // tip at x = 10.
        FillBox(glyph, 0, c.lineY, c.width / 3 + 1, c.lineY + c.lineHeight);
        FillPolygon(glyph, {{w / 3, midY - 0.3 * h}, {5 * w / 6, midY}, {w / 3, midY + 0.3 * h}});
    }
    if (strokes & ARROW_LEFT) {
        // Mirrors the right arrow: with width 12 the shaft starts at column 7, one pel inside the
        // head, whose base is at x = 8 and tip at x = 2.
        FillBox(glyph, c.width - c.width / 3 - 1, c.lineY, c.width, c.lineY + c.lineHeight);
        FillPolygon(glyph, {{2 * w / 3, midY - 0.3 * h}, {w / 6, midY}, {2 * w / 3, midY + 0.3 * h}});
    }
    if (strokes & ARROW_UP) {
        // Rounding down makes the shaft reach the head in odd heights too: with 11 rows it starts
        // at row 5, above the head's base at 5.5.
        FillBox(glyph, c.lineX, c.height / 2, c.lineX + c.lineWidth, c.height);
        FillPolygon(glyph, {{midX - 0.4 * w, h / 2}, {midX, h / 10}, {midX + 0.4 * w, h / 2}});
    }
    if (strokes & ARROW_DOWN) {
        // Here the half is rounded up for the same reason: with 11 rows the shaft covers rows 0 to
        // 5 and so passes the base at 5.5.
        FillBox(glyph, c.lineX, 0, c.lineX + c.lineWidth, c.height - c.height / 2);
        FillPolygon(glyph, {{midX - 0.4 * w, h / 2}, {midX, h - h / 10}, {midX + 0.4 * w, h / 2}});
    }
}

Glyph ThirdMosaicGlyph(const CellGeometry& cell, int code)
{
    Glyph glyph = EmptyGlyph(cell.width, cell.height);
    // Subtracting 0x20 gives 0x40 to 0x4D and 0x50 to 0x5D, the codes that DrawSmoothMosaic has
    // shapes for. 0x6E and 0x6F are left out because 0x4E and 0x4F are not smooth mosaics.
    if ((code >= 0x60 && code <= 0x6D) || (code >= 0x70 && code <= 0x7D)) {
        DrawSmoothMosaic(glyph, cell, code - 0x20);
        // Inverting the very pels that the mosaic set draws, rather than filling a complementary
        // polygon, avoids gaps or overlaps from rounding along the slanted edges.
        Invert(glyph);
    } else if (code == 0x7F) {
        DrawInsetBox(glyph, cell);
    }
    // The table's codes do not meet the ranges above, so a glyph is either an inverse, the box or
    // strokes, never a mixture. A code found nowhere, such as 0x5F or 0x7E, stays blank.
    for (const DrawnCode& drawn : kCodes) {
        if (drawn.code != code) continue;
        DrawArms(glyph, cell, drawn.strokes);
        DrawDiagonals(glyph, cell, drawn.strokes);
        DrawDots(glyph, cell, drawn.strokes);
        DrawArrows(glyph, cell, drawn.strokes);
    }
    return glyph;
}

}  // namespace

void DrawThirdMosaicFace(FontFace& face)
{
    CellGeometry cell = MakeCellGeometry(face.cellWidth, face.cellHeight);
    for (int code = kFontFirstCode; code < kFontFirstCode + kFontGlyphsPerBank; ++code) {
        Glyph glyph = ThirdMosaicGlyph(cell, code);
        StoreGlyph(face, BANK_NORMAL, code, glyph);
        // The second bank holds underlined glyphs as in the letter faces, whereas the mosaic face
        // uses that bank for separated blocks.
        StoreGlyph(face, BANK_UNDERLINED, code, Underlined(glyph, cell));
    }
}

}  // namespace kvd
