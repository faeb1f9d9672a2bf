#include "decoder/render/PagePicture.h"

#include <utility>

#include "decoder/Decoder.h"
#include "decoder/DecoderScreen.h"
#include "decoder/render/PageRenderer.h"
#include "decoder/render/RenderState.h"

namespace kvd {

namespace {

// The renderer's state while it draws pictures; its surfaces are kept from one picture to the
// next.
RenderState& PictureState()
{
    static RenderState state;
    return state;
}

// While it lives the renderer draws with the picture state; the window's state waits aside.
class DrawingPicture {
public:
    DrawingPicture() : window_(PictureState())
    {
        std::swap(Render(), window_);
        RenderState& r = Render();
        r.resources = window_.resources;
        r.hooks = RenderHooks{};  // nothing of the window is to be repainted
        r.reveal = window_.reveal;
        r.basicDisplay = window_.basicDisplay;
        r.textColourAdjustment = window_.textColourAdjustment;
    }
    ~DrawingPicture()
    {
        std::swap(Render(), window_);
        // RASTEL keeps one DCLUT: the window's page gets its own back.
        UsingDecoder windowPage(TheDecoder());
        TakeDclut();
    }
    DrawingPicture(const DrawingPicture&) = delete;
    DrawingPicture& operator=(const DrawingPicture&) = delete;

private:
    RenderState& window_;
};

// The page from the model alone, whatever the surface showed before.
void RedrawPage()
{
    TakeColourTable();
    TakeDclut();
    PaintBackground(Render().basicDisplay ? 0 : Screen().fullScreenColour);
    RedrawRows(0, LastRow());
}

}  // namespace

int DrawPagePicture(int width, int height, int fontNumber, RasterSurface& picture)
{
    DrawingPicture drawing;
    RenderState& r = Render();
    if (r.text.width == 0 && !CreatePageSurfaces()) return 0;
    if (!SetPageLayout(width, height, fontNumber)) return 0;
    RedrawPage();
    picture = r.window;
    return 1;
}

void ReleasePagePictures()
{
    DrawingPicture drawing;
    DestroyPageSurfaces();
}

}  // namespace kvd
