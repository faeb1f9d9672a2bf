// Where the drawn characters put their parts in a cell, so that mosaics, smooth mosaics, line
// drawing and the rule characters of every set meet their neighbours without steps or gaps.
#pragma once

namespace kvd {

struct CellGeometry {
    int width = 0;
    int height = 0;
    int halfX = 0;       // the boundary between the left and right sixel columns
    int bandTop = 0;     // rows [0, bandTop) are the top sixel row
    int bandBottom = 0;  // rows [bandBottom, height) are the bottom sixel row; between them the middle
    int lineX = 0;       // a light vertical stroke takes columns [lineX, lineX + lineWidth)
    int lineWidth = 0;
    int lineY = 0;  // a light horizontal stroke takes rows [lineY, lineY + lineHeight)
    int lineHeight = 0;
    int ruleHeight = 0;  // rows of an underline, low line or overline
    int insetX = 0;      // margins of the inset box at code 0x7F
    int insetY = 0;
};

CellGeometry MakeCellGeometry(int width, int height);

}  // namespace kvd
