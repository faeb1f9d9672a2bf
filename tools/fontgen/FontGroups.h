// The ten size groups of the fonts. The main window lays the 40-column page out in ten steps of
// 24 rows; each step names the group whose cells fill it exactly (step width / 40, height / 24):
//
//   step  window     group  cell
//    0    240 × 240    1     6 × 10
//    1    320 × 336    9     8 × 14
//    2    320 × 432    2     8 × 18
//    3    480 × 240    0    12 × 10
//    4    480 × 336    3    12 × 14
//    5    480 × 480    4    12 × 20
//    6    720 × 360    5    18 × 15
//    7    720 × 504    6    18 × 21
//    8    960 × 480    7    24 × 20
//    9    960 × 672    8    24 × 28
#pragma once

#include "decoder/render/FontTable.h"

namespace kvd {

struct CellSize {
    int width;
    int height;
};

constexpr int kFontGroups = 10;

constexpr CellSize kGroupCells[kFontGroups] = {
    {12, 10}, {6, 10}, {8, 18}, {12, 14}, {12, 20}, {18, 15}, {18, 21}, {24, 20}, {24, 28}, {8, 14},
};

// The faces of a group, in face-number order within it.
enum GroupFace : int {
    FACE_PRIMARY = 0,
    FACE_MOSAIC = 1,
    FACE_SUPPLEMENTARY = 2,
    FACE_THIRD_MOSAIC = 3,
    FACE_PRECOMPOSED_1 = 4,
    FACE_PRECOMPOSED_2 = 5,
};

}  // namespace kvd
