// The clip region: a rectangle of whole cells of the page, marked with the mouse (or by the
// commands that mark for the user), shown while marking as an inverted band, and copied to the
// clipboard as a picture and as text. Corners are pel positions on the window surface (device
// pels, see SurfacePel; origin lower left, y upwards), always the lower-left corner of a cell.
#pragma once

#include <cstdint>
#include <string>

#include "decoder/render/RasterSurface.h"

namespace kvd {

struct ClipRegion {
    uint16_t startX = 0, endX = 0;
    uint16_t startY = 0, endY = 0;
    uint16_t lastEndX = 99, lastEndY = 99;   // the end of the band drawn last
    uint16_t cellWidth = 0, cellHeight = 0;  // taken when a region is started
    uint16_t drawnBox[4] = {};               // x, y, width, height of the band on screen
    std::string statusText;                  // up to 80 characters
    bool tracking = false;
    bool nothingDrawn = true;
    bool fill = false;
    bool exists = false;
    int window = 0;
};

ClipRegion& TheClipRegion();

// How the region reaches the status line, which belongs to the main window; entries the shell does
// not name do nothing.
struct ClipStatusHooks {
    void (*show)(const std::string& text) = [](const std::string&) {};
    void (*restore)() = [] {};
    // A macro being recorded takes each step: start and drag with their cell, the end.
    void (*record)(uint8_t token, int column, int row) = [](uint8_t, int, int) {};
};
void SetClipStatusHooks(const ClipStatusHooks& hooks);

void ClipStart(int window, int x, int y, bool fill);
void ClipStartAtCell(int window, int column, int row, bool fill);
void ClipDrag(int x, int y);
void ClipDragToCell(int column, int row);
void ClipEnd();
bool ClipMarking();

struct ClipRect {
    int left, bottom, right, top;
};
// Orders the stored corners (in the record) so that start is the lower left one.
ClipRect GetClipRect();

// The window rectangle of the region's whole cells.
PelRect ClipCellRect();

// 1 when the region's picture is on the clipboard, 0 when it could not be taken (the clipboard
// is left empty then).
int CopyGraphicToClipboard();
// Adds the region's text, each row followed by CR LF, beside the picture copied before.
void CopyTextToClipboard();

}  // namespace kvd
