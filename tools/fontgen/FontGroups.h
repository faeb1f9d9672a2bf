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
//
// Groups 10 to 22 hold the cells of the same steps on a display with 1.5 or 2 device pels to
// the logical pel, so that such a display draws the page at its own resolution; steps whose
// device cell is already a group above share it, and half pels are rounded down:
//
//   step   1.5 ×            2 ×
//    0      9 × 15  (10)    12 × 20  (4)
//    1     12 × 21  (11)    16 × 28 (18)
//    2     12 × 27  (12)    16 × 36 (19)
//    3     18 × 15   (5)    24 × 20  (7)
//    4     18 × 21   (6)    24 × 28  (8)
//    5     18 × 30  (13)    24 × 40 (20)
//    6     27 × 22  (14)    36 × 30 (16)
//    7     27 × 31  (15)    36 × 42 (17)
//    8     36 × 30  (16)    48 × 40 (21)
//    9     36 × 42  (17)    48 × 56 (22)
#pragma once

#include "decoder/render/FontTable.h"

namespace kvd {

struct CellSize {
    int width;
    int height;
};

constexpr int kFontGroups = 23;
static_assert(kFontGroups * kFacesPerGroup == kFontFileCount);

constexpr CellSize kGroupCells[kFontGroups] = {
    {12, 10}, {6, 10},  {8, 18},  {12, 14}, {12, 20}, {18, 15}, {18, 21}, {24, 20},
    {24, 28}, {8, 14},  {9, 15},  {12, 21}, {12, 27}, {18, 30}, {27, 22}, {27, 31},
    {36, 30}, {36, 42}, {16, 28}, {16, 36}, {24, 40}, {48, 40}, {48, 56},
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
