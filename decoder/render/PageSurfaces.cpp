// The renderer's surfaces, its borrowed resources and the font group of the layout.
#include "decoder/render/DrawnCells.h"
#include "decoder/render/PageRenderer.h"
#include "decoder/render/RenderState.h"

namespace kvd {

// The struct is copied but what its pointers name stays borrowed; with an empty one SetPageLayout
// returns 0.
void SetRenderResources(const RenderResources& resources) { Render().resources = resources; }

void SetRenderHooks(const RenderHooks& hooks) { Render().hooks = hooks; }

int CreatePageSurfaces()
{
    RenderState& r = Render();
    // The chain stops at the first surface that fails, and the destroy call then drops those
    // already made.
    const bool made = CreateSurface(r.window, kFirstWindowWidth, kFirstWindowHeight) &&
                      CreateSurface(r.text, kTextSurfaceWidth, kTextSurfaceHeight) &&
                      CreateSurface(r.cursor, kCursorSurfaceWidth, kCursorSurfaceHeight);
    if (!made) DestroyPageSurfaces();
    return made ? 1 : 0;
}

void DestroyPageSurfaces()
{
    RenderState& r = Render();
    DestroySurface(r.window);
    DestroySurface(r.text);
    DestroySurface(r.cursor);
    r.cursorImageMade = false;
    r.cursorOnWindow = false;
    // Base 0 means no layout, so PaintDecoderWindow leaves a pending redraw waiting.
    r.fontBase = 0;
}

int SetPageLayout(int width, int height, int fontNumber, double pelRatio)
{
    RenderState& r = Render();
    // A group's base is the identifier of its first face: 1, 7, ... 133.
    if (!r.resources.fonts || pelRatio < 1 || fontNumber < 1 || (fontNumber - 1) % kFacesPerGroup != 0 ||
        fontNumber + kFacesPerGroup > kFontTableSize)
        return 0;
    const FontTableEntry& first = r.resources.fonts->entries[fontNumber];
    if (!first.face || first.cellWidth < 1 || first.cellHeight < 1) return 0;
    if (!LoadGroupGlyphs(*r.resources.fonts, fontNumber)) return 0;
    RasterSurface window;
    if (!CreateSurface(window, width, height)) return 0;
    // Every step that can fail lies above, with the new surface held in a local, so an early
    // return keeps the previous surface, group and cell size.
    r.window = std::move(window);
    r.fontBase = fontNumber;
    r.cellWidth = first.cellWidth;
    r.cellHeight = first.cellHeight;
    r.pelRatio = pelRatio;
    // The new surface carries no cursor; pels saved under it belonged to the old one.
    r.cursorOnWindow = false;
    // The surface holds only background until the next paint draws all its rows.
    r.redrawPending = true;
    ForgetDrawnCells();
    const uint32_t background = r.rgb[r.background & 31];
    if (background != 0) FillRect(r.window, {0, 0, width, height}, background);  // a new surface is black
    SurfaceChanged();
    return 1;
}

const RasterSurface& WindowSurface() { return Render().window; }
int RenderCellWidth() { return Render().cellWidth; }
int RenderCellHeight() { return Render().cellHeight; }
double RenderPelRatio() { return Render().pelRatio; }
// The fraction is cut off: window pel 5 at ratio 1.5 is surface pel 7.
int SurfacePel(int windowPel) { return int(windowPel * Render().pelRatio); }

int DeviceFontGroup(int fontNumber, double pelRatio)
{
    const FontTable* fonts = Render().resources.fonts;
    if (!fonts || fontNumber < 1 || fontNumber >= kFontTableSize) return 0;
    const FontTableEntry& first = fonts->entries[fontNumber];
    // At ratio 1.5 a cell of 13 by 15 looks for 19 by 22. An empty entry looks for 0 by 0, which
    // no loaded face has, and so gives 0.
    return FontGroupOfCell(*fonts, int(first.cellWidth * pelRatio), int(first.cellHeight * pelRatio));
}

}  // namespace kvd
