#include "tools/fontgen/SmoothMosaics.h"

namespace kvd {

namespace {

// Corners written as pairs of letters: x L left edge, C centre, R right edge; y T top edge,
// U one third down, M half way, D two thirds down, B bottom edge. Thirds fall on the sixel rows.
struct SmoothShape {
    int code;
    const char* corners;
};

constexpr SmoothShape kShapes[] = {
    {0x40, "CB LB LD"},       {0x41, "RB LB LD"},       {0x42, "CB LB LU"},       {0x43, "RB LB LU"},
    {0x44, "LT CB LB"},       {0x45, "LT RB LB"},       {0x46, "CT RT RB LB LU"}, {0x47, "RT RB LB LU"},
    {0x48, "CT RT RB LB LD"}, {0x49, "RT RB LB LD"},    {0x4A, "CT RT RB LB"},    {0x4B, "RU RB LB LD"},
    {0x4C, "LT RT RB LB CM"}, {0x4D, "LT CM RT RB LB"}, {0x50, "RD RB CB"},       {0x51, "RD RB LB"},
    {0x52, "RU RB CB"},       {0x53, "RU RB LB"},       {0x54, "RT RB CB"},       {0x55, "RT RB LB"},
    {0x56, "LT CT RU RB LB"}, {0x57, "LT RU RB LB"},    {0x58, "LT CT RD RB LB"}, {0x59, "LT RD RB LB"},
    {0x5A, "LT CT RB LB"},    {0x5B, "RD RB LB LU"},    {0x5C, "LT RT CM RB LB"}, {0x5D, "LT RT RB CM LB"},
};

double X(const CellGeometry& cell, char letter)
{
    switch (letter) {
    case 'C': return cell.halfX;
    case 'R': return cell.width;
    default: return 0;
    }
}

double Y(const CellGeometry& cell, char letter)
{
    switch (letter) {
    case 'U': return cell.bandTop;
    case 'M': return cell.height / 2.0;
    case 'D': return cell.bandBottom;
    case 'B': return cell.height;
    default: return 0;
    }
}

std::vector<Point> Corners(const CellGeometry& cell, const char* text)
{
    std::vector<Point> corners;
    for (const char* p = text; p[0] && p[1]; p += (p[2] == ' ' ? 3 : 2))
        corners.push_back({X(cell, p[0]), Y(cell, p[1])});
    return corners;
}

}  // namespace

bool DrawSmoothMosaic(Glyph& glyph, const CellGeometry& cell, int code)
{
    for (const SmoothShape& shape : kShapes) {
        if (shape.code != code) continue;
        FillPolygon(glyph, Corners(cell, shape.corners));
        return true;
    }
    return false;
}

}  // namespace kvd
