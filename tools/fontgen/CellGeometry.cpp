#include "tools/fontgen/CellGeometry.h"

#include <algorithm>

namespace kvd {

CellGeometry MakeCellGeometry(int width, int height)
{
    CellGeometry g;
    g.width = width;
    g.height = height;
    g.halfX = width / 2;
    // Thirds as even as the height allows, the odd row going to the middle row.
    g.bandTop = (height + 1) / 3;
    g.bandBottom = height - g.bandTop;
    g.lineWidth = std::max(1, width / 6);
    g.lineX = (width - g.lineWidth) / 2;
    g.lineHeight = std::max(1, height / 5);
    g.lineY = (height - g.lineHeight) / 2;
    g.ruleHeight = std::max(1, height / 10);
    g.insetX = std::max(1, width / 12);
    g.insetY = std::max(1, height / 10);
    return g;
}

}  // namespace kvd
