#include "tools/fontgen/GroupFaces.h"

#include <string>

#include "decoder/render/FontTable.h"
#include "tools/fontgen/LetterFaces.h"
#include "tools/fontgen/MosaicFace.h"
#include "tools/fontgen/ThirdMosaicFace.h"

namespace kvd {

std::array<FontFace, FACES_PER_GROUP> DrawGroupFaces(int group, const LetterRasterizer& letters)
{
    CellSize cell = GROUP_CELLS[group];
    std::array<FontFace, FACES_PER_GROUP> faces;
    for (int k = 0; k < FACES_PER_GROUP; ++k)
        faces[k] = BlankFace(FONT_FAMILY, std::to_string(group * FACES_PER_GROUP + k), cell.width, cell.height,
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
