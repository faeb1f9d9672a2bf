#include "pages/ClipRegion.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "common/platform/Platform.h"
#include "decoder/DecoderScreen.h"
#include "decoder/PageText.h"
#include "decoder/render/PageRenderer.h"
#include "decoder/render/ScreenText.h"
#include "pages/export/WindowCapture.h"

namespace kvd {

namespace {

ClipStatusHooks g_status;
// The picture last put on the clipboard, kept so that the text can join it there.
Rgb24Picture g_clipboardPicture;

void ShowStatus(std::string text)
{
    ClipRegion& c = TheClipRegion();
    c.statusText = std::move(text);
    g_status.show(c.statusText);
}

int ColumnOf(int x) { return x / TheClipRegion().cellWidth; }
// Rows count from the top while y grows upwards. With LastRow() 24 and cells 10 high, y 35 lies in
// row 21, and CornerY(21) gives 30, the lower edge of that cell.
int RowOf(int y) { return std::abs(y / TheClipRegion().cellHeight - LastRow()); }
int CornerX(int column) { return column * TheClipRegion().cellWidth; }
int CornerY(int row) { return (LastRow() - row) * TheClipRegion().cellHeight; }
// Integer division drops the part inside the cell: with cells 12 wide, x 37 becomes 36.
uint16_t SnapX(int x) { return uint16_t(CornerX(ColumnOf(x))); }
uint16_t SnapY(int y) { return uint16_t(y / TheClipRegion().cellHeight * TheClipRegion().cellHeight); }

std::string CellText(int x, int y) { return std::to_string(ColumnOf(x)) + "," + std::to_string(RowOf(y)); }

PelRect DrawnBox()
{
    const uint16_t* b = TheClipRegion().drawnBox;
    return {b[0], b[1], b[2], b[3]};
}

void EraseBand()
{
    ClipRegion& c = TheClipRegion();
    if (c.nothingDrawn) return;
    // Drawing the same box with the same fill a second time restores the pixels, so drawnBox and
    // fill must still be those of the visible band.
    XorBox(DrawnBox(), c.fill);
    c.nothingDrawn = true;
}

void DrawBand()
{
    ClipRegion& c = TheClipRegion();
    EraseBand();
    c.lastEndX = c.endX;
    c.lastEndY = c.endY;
    const int x0 = std::min(c.startX, c.endX), x1 = std::max(c.startX, c.endX);
    const int y0 = std::min(c.startY, c.endY), y1 = std::max(c.startY, c.endY);
    // Both corners are lower-left cell corners, so one cell is added to include the last one. From
    // 36 to 72 with cells 12 wide, the width is 48.
    const PelRect box{x0, y0, x1 - x0 + c.cellWidth, y1 - y0 + c.cellHeight};
    XorBox(box, c.fill);
    c.drawnBox[0] = uint16_t(box.x);
    c.drawnBox[1] = uint16_t(box.y);
    c.drawnBox[2] = uint16_t(box.width);
    c.drawnBox[3] = uint16_t(box.height);
    c.nothingDrawn = false;
}

// The macro tokens of the three steps.
constexpr uint8_t kRecordStart = 18, kRecordEnd = 19, kRecordDrag = 20;

void Record(uint8_t token, int column, int row) { g_status.record(token, column, row); }

bool InDecoderWindow(int x, int y)
{
    const RasterSurface& s = WindowSurface();
    return x >= 0 && y >= 0 && x < s.width && y < s.height;
}

void ExtendTo(int x, int y)
{
    ClipRegion& c = TheClipRegion();
    c.endX = SnapX(x);
    c.endY = SnapY(y);
    // Recorded before the test below, so a macro also receives moves that stay within one cell.
    Record(kRecordDrag, ColumnOf(c.endX), RowOf(c.endY));
    if (c.endX == c.lastEndX && c.endY == c.lastEndY) return;
    ShowStatus("Neuer Clipbereich: " + CellText(c.startX, c.startY) + "-" + CellText(c.endX, c.endY) + ".");
    DrawBand();
}

// The sizes are 0 until a region has been started; this guards the divisions by them.
bool HasCellSize() { return TheClipRegion().cellWidth > 0 && TheClipRegion().cellHeight > 0; }

}  // namespace

ClipRegion& TheClipRegion()
{
    static ClipRegion region;
    return region;
}

void SetClipStatusHooks(const ClipStatusHooks& hooks) { g_status = hooks; }

void ClipStart(int window, int x, int y, bool fill)
{
    ClipRegion& c = TheClipRegion();
    // Without a layout there are no cells to mark.
    if (RenderCellWidth() <= 0 || RenderCellHeight() <= 0) return;
    c.window = window;
    c.tracking = true;
    // Must precede the snapping, which divides by the region's own cell size.
    c.cellWidth = uint16_t(RenderCellWidth());
    c.cellHeight = uint16_t(RenderCellHeight());
    c.startX = c.endX = SnapX(x);
    c.startY = c.endY = SnapY(y);
    Record(kRecordStart, ColumnOf(c.startX), RowOf(c.startY));
    ShowStatus("Clipbereich beginnt bei: " + CellText(c.startX, c.startY) + ".");
    c.fill = fill;
    c.lastEndX = c.lastEndY = 99;
    DrawBand();
    Plat().CaptureMouse(window, true);
}

void ClipStartAtCell(int window, int column, int row, bool fill)
{
    // Uses the renderer's cell size, because the region takes its own only inside ClipStart.
    ClipStart(window, column * RenderCellWidth(), (LastRow() - row) * RenderCellHeight(), fill);
}

void ClipDrag(int x, int y)
{
    // A pointer outside the window is ignored, and the region keeps its last end.
    if (!HasCellSize() || !InDecoderWindow(x, y)) return;
    ExtendTo(x, y);
}

void ClipDragToCell(int column, int row)
{
    if (!HasCellSize()) return;
    ExtendTo(CornerX(column), CornerY(row));
}

void ClipEnd()
{
    ClipRegion& c = TheClipRegion();
    c.tracking = false;
    Plat().CaptureMouse(c.window, false);
    EraseBand();
    g_status.restore();
    c.exists = true;
    Record(kRecordEnd, 0, 0);
}

bool ClipMarking() { return TheClipRegion().tracking; }

ClipRect GetClipRect()
{
    ClipRegion& c = TheClipRegion();
    // The axes are ordered separately: start (72,30) and end (36,60) become (36,30) and (72,60).
    // The swap changes the stored region itself.
    if (c.startX > c.endX) std::swap(c.startX, c.endX);
    if (c.startY > c.endY) std::swap(c.startY, c.endY);
    return {c.startX, c.startY, c.endX, c.endY};
}

PelRect ClipCellRect()
{
    const ClipRegion& c = TheClipRegion();
    if (!HasCellSize()) return {0, 0, 0, 0};
    const ClipRect r = GetClipRect();
    const int w = c.cellWidth, h = c.cellHeight;
    // The right and top edges move one cell on, so that the cell holding the corner is included:
    // 72 with cells 12 wide gives 84.
    const int left = r.left / w * w, right = (r.right / w + 1) * w;
    const int bottom = r.bottom / h * h, top = (r.top / h + 1) * h;
    return {left, bottom, right - left, top - bottom};
}

int CopyGraphicToClipboard()
{
    ClipRegion& c = TheClipRegion();
    // Emptied before anything can fail, so no earlier picture remains to be joined by a later
    // text.
    g_clipboardPicture = Rgb24Picture{};
    Plat().SetClipboard("", nullptr);
    if (!HasCellSize()) return 0;
    Bitmap24 bitmap;
    if (CaptureWindowBitmap(ClipCellRect(), bitmap) != 1) return 0;
    // Only the flag is dropped; the corners stay, and CopyTextToClipboard can still read them.
    c.exists = false;
    g_clipboardPicture = PictureOf(bitmap);
    Plat().SetClipboard("", &g_clipboardPicture);
    return 1;
}

void CopyTextToClipboard()
{
    ClipRegion& c = TheClipRegion();
    if (!HasCellSize()) return;
    const ClipRect r = GetClipRect();
    TextRect cells{r.left / c.cellWidth, LastRow() - r.bottom / c.cellHeight, r.right / c.cellWidth,
                   LastRow() - r.top / c.cellHeight};
    const std::string text = ShownText(cells, TEXT_CR | TEXT_LF);
    Plat().SetClipboard(text, g_clipboardPicture.width > 0 ? &g_clipboardPicture : nullptr);
}

}  // namespace kvd
