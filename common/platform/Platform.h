// The platform interface: everything the system asks of the window system and
// the operating system besides plain files. The program calls these through
// Plat(); app/ installs the Qt implementation, tests install HeadlessPlatform.
// No toolkit type appears here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kvd {

// Window targets are ids, not toolkit objects.
enum Target : int {
    TGT_NONE = 0,
    TGT_MAIN_FRAME = 1,
    TGT_MAIN_CLIENT = 2,
    TGT_DECODER = 3,
    TGT_STATUS = 4,
    TGT_SPEEDBAR = 5,
    TGT_COMBOBOX = 6,             // the page-directory combobox of the speedbar (window id 9)
    TGT_STATUS_FIELD_FIRST = 10,  // status fields 4 to 8 are 10 + (id - 4)
    TGT_KEYPAD = 20,              // the keypad's frame
    TGT_KEYPAD_CLIENT = 21,
    TGT_SPEEDBAR_BUTTON_FIRST = 30,  // the eight speedbar buttons: 30 to 37
    TGT_KEYPAD_BUTTON_FIRST = 40,    // the seventeen keypad buttons: 40 to 56
    TGT_DEBUG_FRAME = 60,            // the REXX debug window and its client
    TGT_DEBUG_CLIENT = 61,
    TGT_BROWSER = 70,        // the session browser's steps (a target without a window)
    TGT_DIALOG = 100,        // the dialog currently running
    TGT_INSTALL_FRAME = 60,  // the installer's full-screen window
    TGT_INSTALL_CLIENT = 61,
};

constexpr int kComboboxWindowId = 9;

inline int StatusFieldTarget(int fieldId) { return TGT_STATUS_FIELD_FIRST + fieldId - 4; }

// Message numbers in the numbering the program's window procedures use.
enum : uint32_t {
    WM_NULL = 0x0000,
    WM_CREATE = 0x0001,
    WM_DESTROY = 0x0002,
    WM_SIZE = 0x0007,
    WM_COMMAND = 0x0020,
    WM_CONTROL = 0x0030,
    WM_CHAR = 0x007A,
    WM_BUTTON1DOWN = 0x0071,
    WM_BUTTON1UP = 0x0072,
    WM_BUTTON1DBLCLK = 0x0073,
    WM_BUTTON2DOWN = 0x0074,
    WM_MOUSEMOVE = 0x0070,
    WM_TIMER = 0x0024,
    WM_PAINT = 0x0023,
    WM_QUIT = 0x002A,
    WM_INITDLG = 0x003B,
    WM_CLOSE = 0x0029,
    WM_MENUSELECT = 0x0034,
    WM_MENUEND = 0x0035,
    WM_BUTTON2UP = 0x0075,
    WM_USER = 0x1000,
};

// Mouse messages carry the pointer's window position as x | y << 16.
inline intptr_t MousePos(int x, int y) { return (x & 0xFFFF) | (static_cast<intptr_t>(y & 0xFFFF) << 16); }
inline int MouseX(intptr_t p) { return static_cast<int16_t>(p & 0xFFFF); }
inline int MouseY(intptr_t p) { return static_cast<int16_t>((p >> 16) & 0xFFFF); }

struct Message {
    int target = TGT_NONE;
    uint32_t msg = WM_NULL;
    intptr_t p1 = 0;
    intptr_t p2 = 0;
};

// A window procedure of one of the program's own windows.
using WindowProc = std::function<intptr_t(const Message&)>;

enum MessageBoxStyle : int {
    MB_OK = 0,
    MB_OKCANCEL = 1,
    MB_YESNO = 2,
    MB_YESNOCANCEL = 3,
    MB_CANCEL = 4,  // a single cancel button, the warning icon
    MB_RETRYCANCEL = 5,
};

enum MessageBoxAnswer : int {
    MBID_OK = 1,
    MBID_CANCEL = 2,
    MBID_RETRY = 4,
    MBID_YES = 6,
    MBID_NO = 7,
};

enum PointerShape : int { PTR_ARROW = 1, PTR_WAIT = 2 };

// Dialog events delivered to a dialog procedure. DLG_CLOSE: the user closed
// the dialog's window (its close button or Escape); the dialog goes away after.
enum DialogEvent : int { DLG_INIT = 1, DLG_COMMAND = 2, DLG_CONTROL = 3, DLG_CLOSE = 4 };

// The param of DLG_CONTROL for a list box whose item was double-clicked or
// entered.
constexpr int kListEnter = -2;
// The param of DLG_CONTROL for a picture list whose items in sight changed
// (scrolled, resized); a click on an item gives its index.
constexpr int kListScrolled = -3;

struct Rgb24Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // rows top down, 3 bytes a pel
};

class DialogContext;

// The owning code's reaction to a dialog event; returns nonzero when handled.
// A button press it leaves unhandled dismisses the dialog with the button's id.
using DialogProc = std::function<intptr_t(DialogContext&, DialogEvent, int controlId, intptr_t param)>;

// What a dialog procedure may do with its running dialog.
class DialogContext {
public:
    virtual ~DialogContext() = default;
    virtual std::string ControlText(int controlId) = 0;
    virtual void SetControlText(int controlId, const std::string& text) = 0;
    virtual int ControlValue(int controlId) = 0;
    virtual void SetControlValue(int controlId, int value) = 0;
    virtual void EnableControl(int controlId, bool enabled) = 0;
    virtual void Dismiss(int result) = 0;
    // List boxes and combo boxes: items by index from 0; -1 = none selected.
    virtual void ListClear(int controlId) = 0;
    virtual void ListInsert(int controlId, const std::string& text) = 0;
    virtual int ListCount(int controlId) = 0;
    virtual std::string ListItemText(int controlId, int index) = 0;
    virtual int ListSelected(int controlId) = 0;
    virtual void ListSelect(int controlId, int index) = 0;
    // Picture lists: each item shows a picture above its text; an item whose
    // picture is not set yet shows an empty frame of the list's picture size.
    virtual void ListSetPicture(int controlId, int index, const Rgb24Picture& picture) = 0;
    // The first and last index of the items in sight; false when none is.
    virtual bool ListInSight(int controlId, int& first, int& last) = 0;
    // The dialog's place on the screen (lower left corner) and its size, in pels.
    virtual void SetPosition(int x, int y) = 0;
    virtual int Width() = 0;
    virtual int Height() = 0;
    // Notebook tabs: the width in pels of a text in the tabs' font, and one
    // width in pels for every tab of the row.
    virtual int TextWidth(int controlId, const std::string& text) = 0;
    virtual void SetTabWidth(int controlId, int width) = 0;
};

struct FileDialogRequest {
    std::string title;
    std::string okText;  // the text of the OK button
    std::string mask;    // directory followed by a wildcard name
    std::vector<std::string> recentDirectories;
    int currentDirectory = -1;  // index into recentDirectories
    int helpPanel = 0;
    bool save = false;
    bool directory = false;  // choose a directory (drive and directory lists only)
};

// One of the program's own windows: a target with a class name, a parent and
// a rectangle in the parent (lower left origin, y upwards).
struct WindowSpec {
    int target = TGT_NONE;
    int parent = TGT_NONE;  // TGT_NONE: a top-level frame
    std::string windowClass;
    std::string title;
    int x = 0, y = 0, w = 0, h = 0;
    bool visible = true;
    // A frame of its own beside the main frame (the keypad): a small tool
    // window whose window menu holds one extra item posting this command.
    std::string extraMenuItem;
    int extraMenuCommand = 0;
    // A frame of its own with a menu resource: its items post WM_COMMAND to the frame.
    int menuId = 0;
};

// A print queue as the print system offers it.
struct PrintQueue {
    std::string name;         // the queue's name in the print system
    std::string description;  // what the user sees
    std::string driver;       // driver name "." device name
    std::string printers;     // the printers behind the queue, separated by ","
    // The job properties as the driver keeps them: an opaque block whose
    // first 4 bytes, little-endian, give the length of the whole block.
    std::vector<uint8_t> jobProperties;
};

// A form (paper size) of a printer; the printable area is what remains
// inside the printer's hardware margins.
struct PrintForm {
    std::string name;
    std::string media;  // the print system's own name of the size
    int widthMm = 0, heightMm = 0;
    int printableWidth = 0, printableHeight = 0;  // in 0.1 mm
};

// What one printout shows, in 0.1 mm, with the origin at the lower left
// corner of the form's printable area and y upwards.
struct PrintDocument {
    std::string title;
    const Rgb24Picture* picture = nullptr;
    int x = 0, y = 0, w = 0, h = 0;  // the picture's rectangle, stretched to fill it
    // Text in ISO 8859-1: the first line's base line at (x, y), each further
    // line lower by the text font's em height plus 0.6 mm.
    std::vector<std::string> lines;
};

// Results of the print calls, as the printer setup reports them.
enum PrintStatus : int {
    PRINT_OK = 0,
    PRINT_ACCESS_DENIED = 5,
    PRINT_SPOOLER_DOWN = 2161,
    PRINT_FAILED = 0x7FFF,  // any other failure of the print system
    PRINT_NO_MEMORY = 0x8000,
    PRINT_NO_QUEUE = 0x8001,
    PRINT_NO_CONTEXT = 0x8002,  // the printer's forms and properties could not be read
};

class Platform {
public:
    virtual ~Platform() = default;

    // Window procedures of the program's own windows, by target.
    virtual void RegisterTarget(int target, WindowProc proc) = 0;
    virtual void UnregisterTarget(int target) = 0;

    // Windows of the program; false when the window could not be made.
    virtual bool CreateWindow(const WindowSpec& spec) = 0;
    virtual void DestroyWindow(int target) = 0;
    virtual bool WindowExists(int target) const = 0;
    virtual void SetWindowPos(int target, int x, int y, int w, int h) = 0;
    // The window's rectangle in its parent (a frame: on the screen); false when
    // there is no such window.
    virtual bool WindowRect(int target, int& x, int& y, int& w, int& h) = 0;
    // Shows a frame at the place and size, or maximised, on top of the others
    // without taking the keyboard from the active one.
    virtual void ShowFrame(int target, int x, int y, int w, int h, bool maximised) = 0;
    virtual void InvalidateWindow(int target) = 0;
    // The drop-down list of a combobox window (the speedbar's page directory):
    // items by index from 0; -1 = none selected. Choosing an item, or typing,
    // sends the owner WM_CONTROL with p1 = window id | notification << 16.
    virtual void ComboClear(int target) = 0;
    virtual void ComboInsert(int target, const std::string& text) = 0;
    virtual void ComboSelect(int target, int index) = 0;
    virtual int ComboSelected(int target) = 0;
    virtual std::string ComboItemText(int target, int index) = 0;
    virtual void ComboSetText(int target, const std::string& text) = 0;
    virtual void SetFocus(int target) = 0;
    // Makes the main frame the active window, unless it already is.
    virtual void ActivateFrame(int target) = 0;
    // Mouse messages go to the target while it holds the capture.
    virtual void CaptureMouse(int target, bool capture) = 0;
    // The size of the character cell of the main window's font (average
    // width, em height), measured once the main window exists.
    virtual void FontCell(int& averageWidth, int& emHeight) = 0;

    // Drawing while a target handles WM_PAINT; window coordinates, origin at
    // the lower left. Colours are 0xRRGGBB.
    virtual void PaintFill(int target, int x, int y, int w, int h, uint32_t rgb) = 0;
    virtual void PaintOutline(int target, int x, int y, int w, int h, uint32_t rgb) = 0;
    virtual void PaintText(int target, int x, int y, const std::string& text, uint32_t rgb) = 0;
    // The font of the following PaintText calls of this paint, named as
    // "points.Family" ("28.Helv"); false when no such font is available.
    virtual bool SetPaintFont(int target, const std::string& font) = 0;
    // The width and height in pels of a text in the paint's font.
    virtual void TextExtent(int target, const std::string& text, int& width, int& height) = 0;
    virtual void PaintPicture(int target, int x, int y, int w, int h, int pictureId) = 0;
    // Shows 24-bit pixels (rows top down, 3 bytes a pel) at the window's origin, pelRatio of
    // them to the window's pel: w / pelRatio × h / pelRatio window pels.
    virtual void PaintPixels(int target, const uint8_t* rgb, int w, int h, double pelRatio) = 0;

    // Messages: post is handled later in posting order, send at once.
    virtual void Post(int target, uint32_t msg, intptr_t p1 = 0, intptr_t p2 = 0) = 0;
    virtual intptr_t Send(int target, uint32_t msg, intptr_t p1 = 0, intptr_t p2 = 0) = 0;
    virtual void PumpMessages() = 0;
    virtual void PostQuit() = 0;
    // How many quits have been asked for so far: code that pumps messages
    // itself sees from it that the program is to end.
    virtual int QuitRequests() const = 0;

    // The message loop of the given loop mode; poll is PollLine.
    virtual void RunMessageLoop(int loopMode, void (*poll)()) = 0;

    // Timers deliver WM_TIMER with p1 = id to their target.
    virtual void StartTimer(int target, int id, int periodMs) = 0;
    virtual void StopTimer(int target, int id) = 0;
    virtual bool TimerRunning(int target, int id) const = 0;

    // Calls onReadable from the message loop whenever the descriptor has
    // something to read (or has hung up), until UnwatchReadable; a second
    // watch of the same descriptor replaces the first.
    virtual void WatchReadable(int fd, std::function<void()> onReadable) = 0;
    virtual void UnwatchReadable(int fd) = 0;

    // Menu items by command id.
    virtual void EnableMenuItem(int id, bool enabled) = 0;
    virtual void CheckMenuItem(int id, bool checked) = 0;
    virtual void SetMenuItemText(int id, const std::string& text) = 0;
    virtual void RebuildDialMenu(const std::vector<std::string>& accessNames) = 0;

    // Message boxes and modal dialogs (templates by resource id).
    virtual int MessageBox(const std::string& title, const std::string& text, int style) = 0;
    virtual int RunDialog(int templateId, DialogProc proc) = 0;
    virtual bool FileDialog(const FileDialogRequest& request, std::string& chosen) = 0;
    // A dialog that stays open while the program goes on; 0 when it failed.
    // Its context (given to the procedure at DLG_INIT) stays valid until the
    // dialog is closed by CloseModelessDialog or after DLG_CLOSE.
    virtual int OpenModelessDialog(int templateId, DialogProc proc) = 0;
    virtual void CloseModelessDialog(int handle) = 0;

    // Clipboard, pointer, sound, time. Clipboard text is ISO 8859-1 both ways,
    // as page text is; every other text of this interface is UTF-8.
    virtual void SetClipboard(const std::string& text, const Rgb24Picture* picture) = 0;
    // The clipboard's text in ISO 8859-1 (the characters key codes are made of); empty when it
    // holds no text.
    virtual std::string ClipboardText() = 0;
    virtual void SetPointer(int shape) = 0;
    virtual void Alarm() = 0;
    virtual bool NumLockOn() = 0;
    virtual void Sleep(int ms) = 0;
    virtual int64_t MonotonicMs() const = 0;
    virtual int64_t WallClockSeconds() const = 0;  // seconds since the epoch

    // Device pels to the window's pel on the display that shows the window (1 on an ordinary one).
    virtual double DevicePixelRatio(int target) const = 0;
    // Screen size in pels.
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;

    // User profile: application and key, written at once.
    virtual std::string ProfileQuery(const std::string& app, const std::string& key, const std::string& def) = 0;
    virtual bool ProfileWrite(const std::string& app, const std::string& key, const std::string& value) = 0;

    // Desktop objects, print spooler and help panels.
    virtual bool CreateDesktopObject(const std::string& folderId, const std::string& title, const std::string& program,
                                     const std::string& parameter) = 0;
    // A desktop folder that the object id names, shown with the title.
    virtual bool CreateDesktopFolder(const std::string& folderId, const std::string& title) = 0;
    // The print system's queues; a PrintStatus.
    virtual int ListPrintQueues(std::vector<PrintQueue>& queues) = 0;
    virtual int ListPrintForms(const PrintQueue& queue, std::vector<PrintForm>& forms) = 0;
    // The driver's own dialog over the queue's job properties; false when
    // the user cancelled it (the block is then unchanged).
    virtual bool EditJobProperties(PrintQueue& queue) = 0;
    // Prints one page on the form; a PrintStatus.
    virtual int PrintPage(const PrintQueue& queue, const PrintForm& form, const PrintDocument& document) = 0;
    // The help instance over a help library; false when it is not available.
    virtual bool CreateHelp(const std::string& library, const std::string& windowTitle) = 0;
    virtual void DestroyHelp() = 0;
    virtual bool ShowHelpPanel(int panel) = 0;

    // The diagnostic trace hook: silent unless routed to a log.
    virtual void Trace(const std::string& text) = 0;
};

// The installed platform; there is always one.
Platform& Plat();
void SetPlatform(Platform* platform);

// printf-style trace through the installed platform.
void Trace(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace kvd
