// A page drawn by the renderer onto a surface of its own instead of the decoder window's: the
// pictures of the session browser. The same drawing code draws both, so a picture shows a page
// as the window would at that layout.
#pragma once

#include "decoder/render/RasterSurface.h"

namespace kvd {

// Draws the page of the decoder in use at the layout (window size and font group, as
// SetPageLayout takes them) and gives its pels. The decoder window's surface, layout and switches
// stay as they were, and RASTEL is left with the colours of the program's decoder. 0 when the
// layout cannot be made (no fonts loaded, no such group).
int DrawPagePicture(int width, int height, int fontNumber, RasterSurface& picture);

// Frees the surfaces the pictures were drawn on.
void ReleasePagePictures();

}  // namespace kvd
