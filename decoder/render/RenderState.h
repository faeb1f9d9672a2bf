// The renderer's own state beside the page model: its surfaces, the colours it draws with, the
// selected font group and the switches and cursor state the page model does not hold.
#pragma once

#include <bitset>
#include <cstdint>

#include "decoder/DecoderScreen.h"
#include "decoder/render/DrcsScaling.h"
#include "decoder/render/PageRenderer.h"

namespace kvd {

struct RenderState {
    RenderResources resources;
    RenderHooks hooks;
    RasterSurface window;
    RasterSurface text;
    RasterSurface cursor;
    uint32_t rgb[kPaletteSize] = {};
    int fontBase = 0;  // identifier of the group's first face; 0 before the first layout
    int cellWidth = 0;
    int cellHeight = 0;
    double pelRatio = 1;         // device pels to the decoder window's pel
    DrcsScaling scaling;         // made for the cell size it names
    bool redrawPending = false;  // a new window surface still lacks the page's cells
    // The cells the surface holds (DrawnCells.h), and the characters they were drawn with.
    std::bitset<kPageColumns> drawn[kPageRows];
    DrcsCharacter drcsDrawn[kDrcsRecords] = {};
    bool painting = false;  // the shell is showing the surface: nothing more to tell it
    bool reveal = false;
    bool basicDisplay = false;
    bool textColourAdjustment = false;
    int background = 0;  // the colour the page background was last painted in
    bool cursorImageMade = false;
    int cursorImageWidth = 0;  // the cell size the cursor image was made for
    int cursorImageHeight = 0;
    bool cursorOnWindow = false;
    int cursorX = 0;  // where the cursor image was drawn
    int cursorY = 0;
};

RenderState& Render();

// The face for a set type (0 to 7) in the selected group, or nullptr.
const FontFace* GroupFace(int setType);

// The DRCS record of a character code; codes below 0x20 (only in a wild picture) give the
// never addressed record 0, which is undefined.
inline const DrcsCharacter& DrcsOf(int code) { return Screen().drcs[code >= 0x20 ? code - 0x20 : 0]; }

// The window position of a cell's lower-left corner.
inline int CellX(int column) { return column * Render().cellWidth; }
int CellY(int row);

// The surface has changed: tells the shell.
void SurfaceChanged();

}  // namespace kvd
