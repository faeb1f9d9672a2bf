/*
 * Makes the buffers, raster library, surfaces and fonts, and hands them to the render state and
 * the decoder sink only when every step has succeeded. Closing first clears the sink and the
 * borrowed pointers, then releases surfaces, fonts and library; a failed opening takes the same
 * path.
 */
#include "decoder/render/OffscreenRenderer.h"

#include "decoder/DecoderSink.h"
#include "decoder/render/PageRenderer.h"

namespace kvd {

namespace {

constexpr int kSurfacesFailed = -16, kFontsFailed = -12, kFacesMissing = -13;

int Open(const std::string& programDir, OffscreenRenderer& r)
{
    r.cellBuffer = decltype(r.cellBuffer)(kCellBufferSize);
    r.bitmapBuffer = decltype(r.bitmapBuffer)(kBitmapBufferSize);
    if (int loaded = LoadRastel(programDir, r.rastel); loaded != RASTEL_LOADED) return loaded;
    if (!CreatePageSurfaces()) return kSurfacesFailed;
    if (LoadFontFiles(programDir, r.fonts) != 0) return kFontsFailed;
    if (!LookUpFaces(r.fonts, r.table)) return kFacesMissing;
    // These pointers lead into the caller's object, which must stay alive and unmoved until it is
    // closed.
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
    SetDecoderDrawing({});
    SetRenderResources({});
    DestroyPageSurfaces();
    UnloadFontFiles(renderer.fonts);
    renderer.table = FontTable{};
    FreeRastel(renderer.rastel);
}

}  // namespace kvd
