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
// A row of 80 of the largest cells (48 × 56, two device pels to the pel) in double height.
constexpr int kDrcsBufferWidth = 3840;
constexpr int kDrcsBufferHeight = 112;
constexpr int kBitmapBufferSize = kDrcsBufferWidth * kDrcsBufferHeight;
constexpr int kTextSurfaceWidth = 3840;
constexpr int kTextSurfaceHeight = 56;
constexpr int kCursorSurfaceWidth = 120;  // the cursor image and the pels it covers
constexpr int kCursorSurfaceHeight = 60;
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

// The layout's decoder window size in device pels and the step's font number (the identifier of
// the group's first face, 1, 7, ... 133), pelRatio device pels to the decoder window's pel: the
// window surface is made anew at that size and filled with the page background, and the group's
// cell size becomes the renderer's. 0 when the surface cannot be made, the font number names no
// loaded group, its glyphs cannot be read or the ratio is below 1 (the previous state is kept then).
int SetPageLayout(int width, int height, int fontNumber, double pelRatio = 1);

// The group whose cells are those of fontNumber's group at pelRatio device pels to the pel, half
// pels rounded down; 0 when there is none.
int DeviceFontGroup(int fontNumber, double pelRatio);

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
// The surface and the cells are in device pels; the mouse and the window speak in window pels, of
// which one is RenderPelRatio() device pels wide and high.
const RasterSurface& WindowSurface();
int RenderCellWidth();
int RenderCellHeight();
double RenderPelRatio();
int SurfacePel(int windowPel);

// Shows the window surface in the decoder window (while it handles its paint message), after
// drawing the page onto a surface that a new layout made; it never asks for another paint.
void PaintDecoderWindow();

}  // namespace kvd
