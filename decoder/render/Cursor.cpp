// The text cursor: a cell-sized image kept on the cursor surface at x 0, with the window pels it
// covers saved beside it, half the surface to the right.
#include "decoder/render/PageRenderer.h"
#include "decoder/render/RenderState.h"

namespace kvd {

namespace {

constexpr int kSavedX = kCursorSurfaceWidth / 2;
constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kBlue = 0x0000FF;

bool CellFitsCursorSurface()
{
    const RenderState& r = Render();
    return r.cellWidth > 2 && r.cellHeight > 2 && r.cellWidth <= kSavedX && r.cellHeight <= kCursorSurfaceHeight;
}

void Outline(RasterSurface& s, PelRect rect, uint32_t rgb)
{
    FillRect(s, {rect.x, rect.y, rect.width, 1}, rgb);
    FillRect(s, {rect.x, rect.y + rect.height - 1, rect.width, 1}, rgb);
    FillRect(s, {rect.x, rect.y, 1, rect.height}, rgb);
    FillRect(s, {rect.x + rect.width - 1, rect.y, 1, rect.height}, rgb);
}

// Made on first use and again when the surface went or the cell size changed.
bool MakeCursorImage()
{
    RenderState& r = Render();
    if (r.cursorImageMade && r.cursorImageWidth == r.cellWidth && r.cursorImageHeight == r.cellHeight) return true;
    if (r.cursor.width == 0 && !CreateSurface(r.cursor, kCursorSurfaceWidth, kCursorSurfaceHeight)) return false;
    const int w = r.cellWidth, h = r.cellHeight;
    FillRect(r.cursor, {0, 0, w, h}, kBlack);
    Outline(r.cursor, {0, 0, w, h}, kWhite);
    Outline(r.cursor, {1, 1, w - 2, h - 2}, kBlue);
    r.cursorImageMade = true;
    r.cursorImageWidth = w;
    r.cursorImageHeight = h;
    return true;
}

}  // namespace

void ShowCursor()
{
    RenderState& r = Render();
    if (r.cursorOnWindow || r.window.width == 0 || !CellFitsCursorSurface() || !MakeCursorImage()) return;
    const int x = CellX(Screen().cursorColumn), y = CellY(Screen().cursorRow);
    const int w = r.cellWidth, h = r.cellHeight;
    CopyRect(r.cursor, kSavedX, 0, r.window, {x, y, w, h});
    CopyRect(r.window, x, y, r.cursor, {0, 0, w, h});
    r.cursorOnWindow = true;
    r.cursorX = x;
    r.cursorY = y;
    SurfaceChanged();
}

void HideCursor()
{
    RenderState& r = Render();
    if (!r.cursorOnWindow) return;
    CopyRect(r.window, r.cursorX, r.cursorY, r.cursor, {kSavedX, 0, r.cellWidth, r.cellHeight});
    r.cursorOnWindow = false;
    SurfaceChanged();
}

}  // namespace kvd
