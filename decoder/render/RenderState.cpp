#include "decoder/render/RenderState.h"

namespace kvd {

namespace {

// The face of each draw set within a size group: primary, mosaic, supplementary, 3rd mosaic, the
// serial mosaic translation (drawn with the 3rd mosaic face), DRCS spaces (primary) and the two
// precomposed faces.
constexpr int kFaceOfSet[] = {0, 1, 2, 3, 3, 0, 4, 5};

}  // namespace

RenderState& Render()
{
    static RenderState state;
    return state;
}

const FontFace* GroupFace(int setType)
{
    const RenderState& r = Render();
    if (!r.resources.fonts || r.fontBase < 1 || setType < 0 || setType > 7) return nullptr;
    const int id = r.fontBase + kFaceOfSet[setType];
    if (id >= kFontTableSize) return nullptr;
    return r.resources.fonts->entries[id].face;
}

int CellY(int row) { return (Screen().lastRow - row) * Render().cellHeight; }

void SurfaceChanged()
{
    if (!Render().painting) Render().hooks.surfaceChanged();
}

}  // namespace kvd
