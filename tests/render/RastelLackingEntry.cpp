// A raster library with six of the seven entries: every one but the first, RASTEL_Convert6To12. The loader must
// see the gap; what the entries do does not matter here.
#include "rastel/Rastel.h"

namespace kvd {

extern "C" int RASTEL_Convert12To12(RastelWorkArea*, const uint8_t*, int, int) { return 0; }
extern "C" int RASTEL_WriteMonoBitmap(const RastelWorkArea*, int, RastelPixelArea*, int, int, int) { return 0; }
extern "C" int RASTEL_Write4ColBitmap(const RastelWorkArea*, int, RastelPixelArea*, int, int) { return 0; }
extern "C" int RASTEL_Write16ColBitmap(const RastelWorkArea*, int, RastelPixelArea*) { return 0; }
extern "C" int RASTEL_StretchBitmap(uint8_t*, uint8_t*, const RastelPixelArea*, int, const int*, const int*, int, int,
                                    int)
{
    return 0;
}
extern "C" int RASTEL_DefDCLUT(const uint16_t*) { return 0; }

}  // namespace kvd
