// Drawing the page as a whole: redraws, the background, the display switches, scrolling and the
// entries the interpreter reaches through the decoder sink.
#include <algorithm>
#include <vector>

#include "common/platform/Platform.h"
#include "decoder/DecoderSink.h"
#include "decoder/render/DrawnCells.h"
#include "decoder/render/PageRenderer.h"
#include "decoder/render/RenderState.h"

namespace kvd {

namespace {

int ClampRow(int row) { return row < 0 ? 0 : (row > LastRow() ? LastRow() : row); }

// The whole page is damage: its colours are taken over before it is drawn.
void DrawScreen()
{
    TakeColourTable();
    TakeDclut();
    DrawDamage();
}

}  // namespace

void PaintBackground(int colour)
{
    RenderState& r = Render();
    HideCursor();
    r.background = colour & 31;
    const uint32_t rgb = r.rgb[r.background];
    r.hooks.frameColour(rgb);
    FillRect(r.window, {0, 0, r.window.width, r.window.height}, rgb);
    ForgetDrawnCells();
    SurfaceChanged();
}

void ToggleReveal()
{
    Render().reveal = !Render().reveal;
    RedrawRows(0, LastRow());
}

void ToggleBasicDisplay()
{
    RenderState& r = Render();
    r.basicDisplay = !r.basicDisplay;
    PaintBackground(r.basicDisplay ? 0 : Screen().fullScreenColour);
    RedrawRows(0, LastRow());
}

void ScrollBlit(int top, int bottom, bool up)
{
    RenderState& r = Render();
    top = ClampRow(top);
    bottom = ClampRow(bottom);
    if (bottom <= top || r.cellHeight == 0) return;
    HideCursor();
    const int h = r.cellHeight;
    const int areaY = CellY(bottom);
    const int moved = (bottom - top) * h;
    if (up)
        CopyRect(r.window, 0, areaY + h, r.window, {0, areaY, r.window.width, moved});
    else
        CopyRect(r.window, 0, areaY, r.window, {0, areaY + h, r.window.width, moved});
    ScrollDrawnCells(top, bottom, up);
    SurfaceChanged();
}

namespace {

void XorRect(RasterSurface& s, PelRect r)
{
    const int x0 = std::max(r.x, 0), x1 = std::min(r.x + r.width, s.width);
    const int y0 = std::max(r.y, 0), y1 = std::min(r.y + r.height, s.height);
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = &s.pels[size_t(StorageRow(s, y)) * s.width];
        for (int x = x0; x < x1; ++x) row[x] ^= 0xFFFFFF;
    }
}

}  // namespace

void XorBox(PelRect box, bool fill)
{
    RasterSurface& s = Render().window;
    if (box.width <= 0 || box.height <= 0) return;
    // The cursor puts back the pels it saved: they must not be older than the inversion.
    HideCursor();
    ForgetDrawnCells();  // the marks are no cells of the page
    if (fill || box.width <= 2 || box.height <= 2) {
        XorRect(s, box);
    } else {
        // Each pel of the outline exactly once, so that a second drawing undoes the first.
        XorRect(s, {box.x, box.y, box.width, 1});
        XorRect(s, {box.x, box.y + box.height - 1, box.width, 1});
        XorRect(s, {box.x, box.y + 1, 1, box.height - 2});
        XorRect(s, {box.x + box.width - 1, box.y + 1, 1, box.height - 2});
    }
    SurfaceChanged();
}

void TakeColourTable()
{
    RenderState& r = Render();
    for (int i = 0; i < kPaletteSize; ++i) {
        const uint8_t* e = Screen().colourTable[i];  // blue, green, red, 0
        r.rgb[i] = uint32_t(e[2]) << 16 | uint32_t(e[1]) << 8 | e[0];
    }
}

void TakeDclut()
{
    const RastelLibrary* rastel = Render().resources.rastel;
    if (!rastel || !rastel->DefDCLUT) return;
    uint16_t dclut[4];  // the image's words need not lie aligned
    for (int i = 0; i < 4; ++i) dclut[i] = Screen().dclut[i];
    rastel->DefDCLUT(dclut);
}

void SetTextColourAdjustment(bool on)
{
    RenderState& r = Render();
    if (r.textColourAdjustment != on) ForgetDrawnCells();  // the cells drawn show the other colours
    r.textColourAdjustment = on;
}

void InstallRenderer()
{
    SetDecoderDrawing({
        .drawDamage = DrawDamage,
        .drawScreen = DrawScreen,
        .scrollBlit = ScrollBlit,
        .paintBackground = PaintBackground,
        .showCursor = ShowCursor,
        .hideCursor = HideCursor,
        .colourTableChanged = TakeColourTable,
        .dclutChanged = TakeDclut,
    });
}

void PaintDecoderWindow()
{
    RenderState& r = Render();
    // Damage not drawn yet, and a surface made anew since the last paint, are drawn first;
    // otherwise the paint just shows the surface.
    r.painting = true;
    DrawDamage();
    if (r.redrawPending && r.fontBase != 0) {
        RedrawRows(0, LastRow());
        r.redrawPending = false;
    }
    r.painting = false;
    const RasterSurface& s = r.window;
    std::vector<uint8_t> rgb;
    rgb.reserve(s.pels.size() * 3);
    for (uint32_t pel : s.pels) {
        rgb.push_back(uint8_t(pel >> 16));
        rgb.push_back(uint8_t(pel >> 8));
        rgb.push_back(uint8_t(pel));
    }
    Plat().PaintPixels(TGT_DECODER, rgb.data(), s.width, s.height, r.pelRatio);
}

}  // namespace kvd
