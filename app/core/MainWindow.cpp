/*
 * Handles the messages of the main frame and its client, and keeps the client's layout, cell size
 * and surround colour in one shared state, g_main. The frame passes commands on to the client,
 * which hands them to DispatchCommand. A size message stores the client size and computes a
 * layout, which is then applied to the page, the status line and the speedbar; the page format and
 * the display settings repeat it through hooks with the stored size. WM_CREATE measures the cell,
 * so it has to come before the first size message for the layout to use the measured value.
 */
#include "app/core/MainWindow.h"

#include <cmath>

#include "app/core/AccessMenu.h"
#include "app/core/AppMain.h"
#include "app/core/AppStatus.h"
#include "app/core/DecoderWindowProc.h"
#include "app/core/DispatchCommand.h"
#include "app/core/EditCommands.h"
#include "app/core/Keypad.h"
#include "app/core/PrintCommands.h"
#include "app/core/ProtocolCommands.h"
#include "app/core/StatusLine.h"
#include "decoder/AnsiMode.h"
#include "decoder/DecoderSink.h"
#include "decoder/render/PageRenderer.h"
#include "line/KeyToCode.h"
#include "pages/PageDirectory.h"
#include "pages/ShowProtocol.h"
#include "pages/SlideShow.h"
#include "pages/print/PrinterSetup.h"
#include "resources/CommandIds.h"
#include "settings/DisplayConfig.h"
#include "settings/DisplayHooks.h"
#include "settings/TimeoutSettings.h"

namespace kvd {

namespace {

struct MainWindowState {
    MainLayout layout;
    CellMetrics cell{8, 14};
    int comboOwnHeight = 0;
    uint32_t surround = 0x000000;
    bool columns80 = false;
    // The client size from the last size message. Until the first one cx is 0, and the relayout
    // functions do nothing while it is.
    int cx = 0, cy = 0;
    bool runningEntry = false;  // a chosen directory entry is being run
};

MainWindowState g_main;

constexpr int kStatusMessagePressF1 = 75;
constexpr int kComboChanged = 1;   // the entry field's text changed
constexpr int kComboRun = 0x2001;  // run the chosen entry

// The cell is one wider and one lower than the font reports: a font of 7 by 15 gives a cell of 8
// by 14. The status line takes its height from the same cell, so both are set together.
void MeasureCell()
{
    int averageWidth = 0, emHeight = 0;
    Plat().FontCell(averageWidth, emHeight);
    g_main.cell = {averageWidth + 1, emHeight - 1};
    SetStatusCellHeight(g_main.cell.h);
}

void Place(int target, const LayoutRect& r)
{
    // Targets without a window are skipped, so a layout can run before every child exists.
    if (Plat().WindowExists(target)) Plat().SetWindowPos(target, r.x, r.y, r.w, r.h);
}

// The page is drawn at the display's own resolution where the fonts have cells for it; otherwise
// at the window's and the display scales it.
void LayOutPage(const LayoutRect& decoder, int font)
{
    const double ratio = PageRatio(Plat().DevicePixelRatio(TGT_DECODER));
    const int deviceFont = ratio > 1 && LoadDeviceFonts() ? DeviceFontGroup(font, ratio) : 0;
    // With a ratio of 1.5, a decoder area of 640 by 400 is laid out as 960 by 600 device pels.
    // Group 0 means that no device font is to be used; then, or when SetPageLayout refuses, the
    // layout at window size below applies.
    if (deviceFont &&
        SetPageLayout(int(std::lround(decoder.w * ratio)), int(std::lround(decoder.h * ratio)), deviceFont, ratio))
        return;
    SetPageLayout(decoder.w, decoder.h, font);
}

void LayOut(int cx, int cy)
{
    // Stored first, because Relayout and RelayoutMainWindow repeat the layout from these two
    // values.
    g_main.cx = cx;
    g_main.cy = cy;
    MainLayoutInput in{cx, cy, g_main.cell, g_main.columns80, StatusLineShown(), IconBarShown()};
    in.comboOwnHeight = g_main.comboOwnHeight;
    g_main.layout = ComputeMainLayout(in);
    const MainLayout& l = g_main.layout;
    Place(TGT_DECODER, l.decoder);
    LayOutPage(l.decoder, l.font);
    Place(TGT_STATUS, l.status);
    // The status fields have the ids 4 to 8 and take l.fields[0] to l.fields[4]; HideStatusLine
    // walks the same ids.
    for (int i = 0; i < 5; ++i) Place(StatusFieldTarget(4 + i), l.fields[i]);
    Place(TGT_SPEEDBAR, l.speedbar);
    Place(TGT_COMBOBOX, l.combo);
    for (int i = 0; i < 8; ++i) Place(TGT_SPEEDBAR_BUTTON_FIRST + i, l.buttons[i]);
}

// The page format chose 40 or 80 columns: the page is laid out anew.
void Relayout(int columns)
{
    g_main.columns80 = columns == 80;
    // Without a size yet, the column choice is only kept, and the first size message lays out with
    // it.
    if (g_main.cx > 0) LayOut(g_main.cx, g_main.cy);
}

void InstallRelayout() { SetDecoderLayout({.relayout = Relayout}); }

// While a protocol plays the space bar shows its next page and is not sent;
// every other key goes to the service.
void Character(const KeyEvent& key)
{
    // While playback lasts the release of the space bar is swallowed too, so that no lone release
    // reaches KeyToCode. With Ctrl held, the space is treated as an ordinary key.
    if (ProtocolPlaying() && key.character == ' ' && !key.ctrl) {
        if (!key.release) ContinueProtocol();
        return;
    }
    if (!key.release) NoteUserInput();
    KeyToCode(key);
}

// The page directory's combobox: the platform reports only what the user
// chose, so a choice is run at once, unless it came from running one.
void ComboboxControl(int notification)
{
    if (notification == kComboChanged) {
        g_ignoreComboboxChange = false;
        // Posted, not called, so that the entry runs after this notification has returned. The low
        // word of the parameter holds the window id and the high word the notification, here
        // 0x2001. A change reported while an entry runs posts nothing and only clears the flag.
        if (!g_main.runningEntry) Plat().Post(TGT_MAIN_CLIENT, WM_CONTROL, kComboboxWindowId | (kComboRun << 16), 0);
        g_main.runningEntry = false;
        Plat().SetFocus(TGT_MAIN_CLIENT);
        return;
    }
    if (notification != kComboRun) return;
    // Set before ComboSetText, because a change reported for that text would otherwise post
    // another run. Pumping messages lets such a change arrive while the flag still stands; the
    // last line clears it in case none came.
    g_main.runningEntry = true;
    const std::string name = Plat().ComboItemText(TGT_COMBOBOX, Plat().ComboSelected(TGT_COMBOBOX)).substr(0, 90);
    Plat().ComboSetText(TGT_COMBOBOX, name);
    GoToPageEntry(name);
    Plat().PumpMessages();
    Plat().PumpMessages();
    Plat().SetFocus(TGT_MAIN_CLIENT);
    Plat().PumpMessages();
    g_main.runningEntry = false;
}

void Create()
{
    InstallRelayout();
    MeasureCell();
    SetStatusMenu(true);
    DisableUnavailableCommands();
    SetAppStatus(APPEV_DISCONNECTED);
    ProtocolMenuAllOff();
    ProtocolMenuOfflineIdle();
    ShowStatusMessage(kStatusMessagePressF1);
    BuildAccessMenu();
}

// The page is framed by its screen colour: the client is painted in it, and
// the children draw themselves on top.
void PaintSurround()
{
    Plat().PaintFill(TGT_MAIN_CLIENT, 0, 0, g_main.cx, g_main.cy, g_main.surround);
    int x = 0, y = 0;
    if (LogoInClient(g_main.cx, g_main.cy, x, y))
        Plat().PaintPicture(TGT_MAIN_CLIENT, x, y, kLogoWidth, kLogoHeight, kLogoBitmap);
}

}  // namespace

const MainLayout& MainWindowLayout() { return g_main.layout; }

CellMetrics MainWindowCell() { return g_main.cell; }

LayoutRect MainClientRect() { return {0, 0, g_main.cx, g_main.cy}; }

void RelayoutMainWindow()
{
    if (g_main.cx > 0) LayOut(g_main.cx, g_main.cy);
}

namespace {

// A child is hidden by giving it an empty rectangle; its window stays, and a later layout can give
// it its size back.
void Shrink(int target) { Place(target, {}); }

void HideStatusLine()
{
    Shrink(TGT_STATUS);
    for (int id = 4; id <= 8; ++id) Shrink(StatusFieldTarget(id));
}

void ShowIconBar(bool shown)
{
    if (shown) return;  // the next layout gives it its place
    Shrink(TGT_SPEEDBAR);
    Shrink(TGT_COMBOBOX);
    for (int i = 0; i < 8; ++i) Shrink(TGT_SPEEDBAR_BUTTON_FIRST + i);
}

}  // namespace

void InstallDisplayHooks()
{
    SetDisplayHooks({
        .hideStatusLine = HideStatusLine,
        .showIconBar = ShowIconBar,
        .showKeypad =
            [] {
                // The hook takes no arguments, so this adapter supplies them: both pointers lead
                // to the same 0.
                const int corner = 0;
                ShowKeypad(&corner, &corner);
            },
        .hideKeypad = HideKeypad,
        .relayout = RelayoutMainWindow,
        .setTextColourAdjustment = SetTextColourAdjustment,
        .setAnsiCharTable = SetAnsiCharTable,
    });
}

// If the window does not exist, the old height stays. A new height counts from the next layout on,
// as none is started here.
void MeasureComboBox()
{
    int x, y, w, h;
    if (Plat().WindowRect(TGT_COMBOBOX, x, y, w, h)) g_main.comboOwnHeight = h;
}

void SetPageSurroundColour(uint32_t rgb)
{
    // Nothing is painted here: the invalidated client gets WM_PAINT, and PaintSurround then fills
    // it with the stored colour.
    g_main.surround = rgb;
    Plat().InvalidateWindow(TGT_MAIN_CLIENT);
}

int SpeedbarShortcut(int buttonCommand)
{
    switch (buttonCommand) {
    case CMD_DIAL:
    case CMD_HANG_UP: return CMD_MODEM_SETTINGS;
    case CMD_PRINT: return CMD_PRINTER_SETUP;
    case CMD_LOAD_PAGE: return CMD_SLIDE_SHOW;
    default: return 0;
    }
}

intptr_t MainFrameProc(const Message& m)
{
    switch (m.msg) {
    case WM_COMMAND: return Plat().Send(TGT_MAIN_CLIENT, WM_COMMAND, m.p1, m.p2);
    case WM_CLOSE: Plat().PostQuit(); return 0;
    default: return 0;
    }
}

intptr_t MainClientProc(const Message& m)
{
    switch (m.msg) {
    case WM_CREATE: Create(); return 0;
    // The low word of p2 is the width and the high word the height: 0x01E00280 gives 640 by 480.
    case WM_SIZE: LayOut(static_cast<int>(m.p2 & 0xFFFF), static_cast<int>((m.p2 >> 16) & 0xFFFF)); return 0;
    case WM_PAINT: PaintSurround(); return 0;
    case WM_COMMAND: return DispatchCommand(static_cast<int>(m.p1));
    case WM_MENUSELECT:
        if (m.p1 == CMD_EDIT_MENU) UpdateEditMenu();
        ShowMenuHelp(static_cast<int>(m.p1));
        return 0;
    case WM_MENUEND: RestoreStatusLine(); return 0;
    case WM_CONTROL:
        if ((m.p1 & 0xFFFF) == kComboboxWindowId) ComboboxControl(static_cast<int>((m.p1 >> 16) & 0xFFFF));
        return 0;
    case WM_TIMER:
        if (m.p1 == kSlideShowTimer) SlideShowStep();
        return 0;
    case WM_DESTROY:
        if (TheSlideShow().running) StopSlideShow();
        return 0;
    // Goes to the frame, which sends it back to this procedure as WM_COMMAND.
    case WM_BUTTON2DOWN: Plat().Post(TGT_MAIN_FRAME, WM_COMMAND, CMD_DISPLAY_CONFIGURATION, 0); return 0;
    case WM_PLAY_PROTOCOL: PlayRequestedProtocol(); return 0;
    case kPrintGraphicRequest:
    case kPrintTextRequest: RunPrintRequest(m.msg, static_cast<int>(m.p1)); return 0;
    case WM_CHAR:
        // p1 is the address of a KeyEvent, which must stay alive until this call returns; 0 is
        // ignored.
        if (m.p1) Character(*reinterpret_cast<const KeyEvent*>(m.p1));
        return 0;
    default: return 0;
    }
}

}  // namespace kvd
