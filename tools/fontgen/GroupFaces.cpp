/*
 * Builds the faces of one size group. Each face first gets a blank glyph store with the group's
 * cell size and the letter font's baseline, and is then filled by the drawer of its own set. The
 * rasterizer must already have a font open, because Baseline reads its metrics.
 */
#include "tools/fontgen/GroupFaces.h"

#include <string>

#include "decoder/render/FontTable.h"
#include "tools/fontgen/LetterFaces.h"
#include "tools/fontgen/MosaicFace.h"
#include "tools/fontgen/ThirdMosaicFace.h"

namespace kvd {

std::array<FontFace, kFacesPerGroup> DrawGroupFaces(int group, const LetterRasterizer& letters)
{
    CellSize cell = kGroupCells[group];
    std::array<FontFace, kFacesPerGroup> faces;
    // Names run on from group to group: with six faces each, group 2 gets "12" to "17".
    for (int k = 0; k < kFacesPerGroup; ++k)
        faces[k] = BlankFace(kFontFamily, std::to_string(group * kFacesPerGroup + k), cell.width, cell.height,
                             letters.Baseline(cell.height));
    DrawPrimaryFace(faces[FACE_PRIMARY], letters);
    DrawMosaicFace(faces[FACE_MOSAIC]);
    DrawSupplementaryFace(faces[FACE_SUPPLEMENTARY], letters);
    DrawThirdMosaicFace(faces[FACE_THIRD_MOSAIC]);
    DrawPrecomposedFace(faces[FACE_PRECOMPOSED_1], letters, FACE_PRECOMPOSED_1);
    DrawPrecomposedFace(faces[FACE_PRECOMPOSED_2], letters, FACE_PRECOMPOSED_2);
    return faces;
}

}  // namespace kvd
