// The page renderer: draws the cells of the page model into the decoder window's raster surface
// with the program's own fonts and, for redefinable characters, through RASTEL. The interpreter
// reaches it through the decoder sink (InstallRenderer); the shell hands it the work buffers, the
// raster library and the font table made at start-up, creates its surfaces and tells it every new
// window size and font group of the main window's layout. The Qt decoder widget only shows the
// window surface.
#pragma once

#include <cstdint>

#include "decoder/PageDamage.h"
#include "decoder/render/FontTable.h"
#include "decoder/render/RastelLibrary.h"
#include "decoder/render/RasterSurface.h"

namespace kvd {

constexpr int kCellBufferSize = 2425;  // 25 runs of 97 bytes
constexpr int kDrcsBufferWidth = 1920;
constexpr int kDrcsBufferHeight = 56;
constexpr int kBitmapBufferSize = kDrcsBufferWidth * kDrcsBufferHeight;
constexpr int kTextSurfaceWidth = 3840;
constexpr int kTextSurfaceHeight = 56;
constexpr int kCursorSurfaceSide = 60;
constexpr int kFirstWindowWidth = 480;  // the decoder window before the first layout
constexpr int kFirstWindowHeight = 250;

// What start-up made and the renderer borrows for the whole run.
struct RenderResources {
    uint8_t* cellBuffer = nullptr;    // kCellBufferSize bytes
    uint8_t* bitmapBuffer = nullptr;  // kBitmapBufferSize bytes
    const RastelLibrary* rastel = nullptr;
    FontTable* fonts = nullptr;  // a group's glyphs are read when a layout first uses it
};

// What the shell does with the renderer's results; entries it does not name do nothing.
struct RenderHooks {
    void (*surfaceChanged)() = [] {};                     // the window surface has new pels to show
    void (*frameColour)(uint32_t rgb) = [](uint32_t) {};  // the main window paints around the page in it
};

void SetRenderResources(const RenderResources& resources);
void SetRenderHooks(const RenderHooks& hooks);

// Start-up stage -16: the window surface (kFirstWindowWidth × kFirstWindowHeight), the text
// surface and the cursor surface. 1, or 0 with nothing left allocated.
int CreatePageSurfaces();
void DestroyPageSurfaces();

// The layout's decoder window size and the step's font number (the identifier of the group's
// first face, 1, 7, ... 55): the window surface is made anew at that size and filled with the
// page background, and the group's cell size becomes the renderer's. 0 when the surface cannot
// be made, the font number names no loaded group or its glyphs cannot be read (the previous
// state is kept then).
int SetPageLayout(int width, int height, int fontNumber);

// Puts the drawing entries into the decoder sink; the others stay as they are.
void InstallRenderer();

// Draws the cells of the decoder's damage report (the sink's drawDamage); with no layout yet
// the report is kept for later.
void DrawDamage();

// Cells changed outside the interpreter (the clip band, tests): the row's dirty cells become
// damage and are drawn at once.
void DrawRow(int row);

// Draws every cell of the rows that no enlarged character covers, from the page model as it
// stands (after a picture is loaded, for a display switch, a new surface or an export).
void RedrawRows(int first, int last);
// Brings the window surface to the page for a picture of it, as a full redraw would: the damage
// is drawn, then the cells the surface lacks (all of them on a surface a layout made anew), and
// the cursor is taken off.
void DrawPageForPicture();

void PaintBackground(int colour);
void ShowCursor();
void HideCursor();
void ToggleReveal();
void ToggleBasicDisplay();
void ScrollBlit(int top, int bottom, bool up);

// Inverts the pels of a box on the window surface (white with the exclusive-or mix), filled or as a
// one-pel outline; drawing the same box again restores them. What lies outside the surface is left alone.
void XorBox(PelRect box, bool fill);

// The colour table and the DCLUT of the page model, taken over after they changed.
void TakeColourTable();
void TakeDclut();

// The text colour adjustment of the display configuration (dithering allowed).
void SetTextColourAdjustment(bool on);

// What the renderer draws into and with.
const RasterSurface& WindowSurface();
int RenderCellWidth();
int RenderCellHeight();

// Shows the window surface in the decoder window (while it handles its paint message), after
// drawing the page onto a surface that a new layout made; it never asks for another paint.
void PaintDecoderWindow();

}  // namespace kvd
