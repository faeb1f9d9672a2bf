// Printing the page, or the marked clip region of it, as a picture or as
// text on the chosen printer. All geometry is in 0.1 mm, from the lower
// left corner of the form's printable area, y upwards.
#pragma once

#include "common/platform/Platform.h"

namespace kvd {

struct PrintBox {
    int x, y, w, h;
};

// Where a picture of the given size goes on a form with the margins (mm):
// from the left margin to the form's width less the left margin, hanging from
// the top margin; its height keeps the picture's aspect or fills the height
// below the top margin. False when no room is left.
bool PictureBox(const PrintForm& form, int leftMm, int topMm, int picWidth, int picHeight, bool keepAspect,
                PrintBox& box);

// The first text line's base line: at the left margin, the top margin below
// the printable area's top. False when no room is left.
bool TextStart(const PrintForm& form, int leftMm, int topMm, int& x, int& y);

// 0 when printed, 1 when nothing was printed; status (when given) tells why.
int PrintGraphic(int flags, int* status = nullptr);
int PrintText(int flags, int* status = nullptr);

}  // namespace kvd
