// Any bytes as a font file: refused, or accepted as a face that encodes back to exactly those
// bytes and whose every glyph pel can be read.
#include <cstdlib>
#include <cstring>

#include "decoder/render/FontFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kvd::FontFace face;
    if (!kvd::ParseFontFile(data, size, face)) return 0;
    std::vector<uint8_t> again = kvd::EncodeFontFile(face);
    if (again.size() != size || std::memcmp(again.data(), data, size) != 0) std::abort();
    int set = 0;
    for (int bank = 0; bank < kvd::kFontBanks; ++bank)
        for (int code = kvd::kFontFirstCode; code < kvd::kFontFirstCode + kvd::kFontGlyphsPerBank; ++code)
            for (int y = 0; y < face.cellHeight; ++y)
                for (int x = 0; x < face.cellWidth; ++x) set += kvd::GlyphPel(face, bank, code, x, y);
    return set < 0 ? 1 : 0;  // the sum only keeps the reads
}
