/*
 * Keeps the texts of the status fields and paints them, the status window and the speedbar. The
 * setters store a text, choose between help and message with one flag and invalidate field 6.
 * Painting comes later, on WM_PAINT, which asks StatusFieldText for the text as it is then. The
 * timer tick brings clock, Num Lock and fees up to date and repaints those that changed.
 */
#include "app/core/StatusLine.h"

#include <algorithm>

#include "app/core/AppMain.h"
#include "app/core/AppStatus.h"
#include "app/core/MainWindow.h"
#include "pages/OpenByExtension.h"
#include "resources/CommandIds.h"
#include "resources/MessageTable.h"
#include "settings/Fees.h"
#include "settings/OnlineClock.h"

namespace kvd {

namespace {

StatusLineState g_line;
std::string g_numLockText;
int g_cellHeight = 14;

constexpr uint32_t kFieldBackground = 0xD4D0C8;
constexpr uint32_t kEngravedDark = 0x808080;
constexpr uint32_t kEngravedLight = 0xFFFFFF;
constexpr uint32_t kFieldText = 0x000000;

// The width counts bytes, not characters. If byte 127 of a longer text is the second byte of an
// umlaut, the cut moves back to 126 and a blank fills the last place.
std::string Padded(const std::string& text)
{
    // Cut between characters of UTF-8, never inside one.
    size_t n = std::min(text.size(), static_cast<size_t>(kStatusLineWidth));
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    std::string s = text.substr(0, n);
    s.resize(kStatusLineWidth, ' ');
    return s;
}

void RepaintField(int fieldId) { Plat().InvalidateWindow(StatusFieldTarget(fieldId)); }

// The targets of the fields follow one another, the first belonging to field 4; the layout's array
// of fields therefore starts at field - 4.
int FieldOfTarget(int target) { return target - TGT_STATUS_FIELD_FIRST + 4; }

// A dark grey outline with a white one a pel to the right and below.
void PaintEngraved(int target, const LayoutRect& r)
{
    Plat().PaintOutline(target, r.x, r.y, r.w, r.h, kEngravedDark);
    Plat().PaintOutline(target, r.x + 1, r.y - 1, r.w, r.h, kEngravedLight);
}

// Field 8 has no command, and the range check also keeps the index within the table.
void PostFieldCommand(int fieldId)
{
    static constexpr int kCommands[] = {CMD_CONNECTION_LOG, CMD_TIMEOUT, CMD_PRODUCT_INFORMATION, CMD_FEES};
    if (fieldId >= 4 && fieldId <= 7) Plat().Post(TGT_MAIN_FRAME, WM_COMMAND, kCommands[fieldId - 4], 0);
}

}  // namespace

StatusLineState& StatusLine() { return g_line; }

void SetStatusCellHeight(int h) { g_cellHeight = h; }

void ShowMenuHelp(int itemId)
{
    // The help text of an item lies 1000 above its id: item 1050 shows message 2050. Ids outside
    // the range leave the line as it is.
    if (itemId < 1000 || itemId > 1200) return;
    const char* text = KvdMessageText(itemId + 1000);
    g_line.menuHelp = Padded(text ? text : "");
    g_line.showingMenuHelp = true;
    RepaintField(6);
}

void ShowStatusMessage(int messageId)
{
    const char* text = KvdMessageText(messageId);
    ShowStatusMessageText(text ? text : "");
}

void ShowStatusMessageText(const std::string& text)
{
    // Stored apart from the help text, so that RestoreStatusLine needs to do no more than clear
    // the flag.
    g_line.message = Padded(text);
    g_line.showingMenuHelp = false;
    RepaintField(6);
}

void ShowStatusText(const std::string& text)
{
    g_line.menuHelp = Padded(text);
    g_line.showingMenuHelp = true;
    RepaintField(6);
}

void RestoreStatusLine()
{
    g_line.showingMenuHelp = false;
    RepaintField(6);
}

std::string StatusFieldText(int fieldId)
{
    switch (fieldId) {
    case 4: return AppStatus().statusText;
    case 5: return OnlineClock().text;
    case 6: return g_line.showingMenuHelp ? g_line.menuHelp : g_line.message;
    case 7: return Fees().text;
    case 8: return g_numLockText;
    default: return {};
    }
}

void StatusFieldTick()
{
    if (!App().startFile.empty()) {
        // Taken over and cleared before the opening, so that a tick arriving meanwhile does not
        // open the file again.
        const std::string file = App().startFile;
        App().startFile.clear();
        OpenByExtension(file);
    }
    UpdateOnlineClock();
    if (OnlineClockChanged()) RepaintField(5);
    const std::string numLock = Plat().NumLockOn() ? "NUM" : "";
    if (numLock != g_numLockText) {
        g_numLockText = numLock;
        RepaintField(8);
    }
    UpdateFees(AppStatus().connectionState);
    if (FeesChanged()) RepaintField(7);
}

intptr_t StatusFieldProc(const Message& m)
{
    const int field = FieldOfTarget(m.target);
    switch (m.msg) {
    // Whichever field gets the message, the timer meant is that of field 7; its tick serves the
    // other fields too.
    case WM_CREATE: Plat().StartTimer(StatusFieldTarget(7), kStatusFieldTimer, kStatusFieldTimerPeriodMs); return 0;
    case WM_DESTROY: Plat().StopTimer(StatusFieldTarget(7), kStatusFieldTimer); return 0;
    case WM_PAINT: {
        const LayoutRect r = MainWindowLayout().fields[field - 4];
        Plat().PaintFill(m.target, 0, 0, r.w, r.h, kFieldBackground);
        Plat().PaintText(m.target, 6, g_cellHeight / 2 - 1, StatusFieldText(field), kFieldText);
        return 0;
    }
    case WM_BUTTON2DOWN: PostFieldCommand(field); return 0;
    case WM_TIMER:
        if (m.p1 == kStatusFieldTimer) StatusFieldTick();
        return 0;
    default: return 0;
    }
}

intptr_t StatusWindowProc(const Message& m)
{
    if (m.msg != WM_PAINT) return 0;
    const MainLayout& l = MainWindowLayout();
    Plat().PaintFill(m.target, 0, 0, l.status.w, l.status.h, kFieldBackground);
    for (const LayoutRect& f : l.fields) {
        // A field without width is not laid out and gets no frame.
        if (f.w == 0) continue;
        // Field places are relative to the main window, so the status window's origin is taken
        // off. The frame lies one pel outside the field: a field 50 wide gets an outline 52 wide.
        PaintEngraved(m.target, {f.x - l.status.x - 1, f.y - l.status.y - 1, f.w + 2, f.h + 2});
    }
    return 0;
}

intptr_t SpeedbarProc(const Message& m)
{
    if (m.msg != WM_PAINT) return 0;
    const MainLayout& l = MainWindowLayout();
    Plat().PaintFill(m.target, 0, 0, l.speedbar.w, l.speedbar.h, kFieldBackground);
    PaintEngraved(m.target, {0, 1, l.speedbar.w - 1, l.speedbar.h - 1});
    return 0;
}

}  // namespace kvd
