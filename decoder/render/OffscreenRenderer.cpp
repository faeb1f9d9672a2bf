#include "decoder/render/OffscreenRenderer.h"

#include "decoder/DecoderSink.h"
#include "decoder/render/PageRenderer.h"

namespace kvd {

namespace {

constexpr int SURFACES_FAILED = -16, FONTS_FAILED = -12, FACES_MISSING = -13;

int Open(const std::string& programDir, OffscreenRenderer& r)
{
    r.cellBuffer.assign(CELL_BUFFER_SIZE, 0);
    r.bitmapBuffer.assign(BITMAP_BUFFER_SIZE, 0);
    if (int loaded = LoadRastel(programDir, r.rastel); loaded != RASTEL_LOADED) return loaded;
    if (!CreatePageSurfaces()) return SURFACES_FAILED;
    if (LoadFontFiles(programDir, r.fonts) != 0) return FONTS_FAILED;
    if (!LookUpFaces(r.fonts, r.table)) return FACES_MISSING;
    SetRenderResources({r.cellBuffer.data(), r.bitmapBuffer.data(), &r.rastel, &r.table});
    InstallRenderer();
    return 0;
}

}  // namespace

int OpenOffscreenRenderer(const std::string& programDir, OffscreenRenderer& renderer)
{
    const int result = Open(programDir, renderer);
    if (result != 0) CloseOffscreenRenderer(renderer);
    return result;
}

void CloseOffscreenRenderer(OffscreenRenderer& renderer)
{
    ResetDecoderSink();
    SetRenderResources({});
    DestroyPageSurfaces();
    UnloadFontFiles(renderer.fonts);
    renderer.table = FontTable{};
    FreeRastel(renderer.rastel);
}

}  // namespace kvd
