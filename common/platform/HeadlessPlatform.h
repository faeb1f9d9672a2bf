// The platform without a window system: an in-process message queue in
// posting order, timers on a clock the test moves, scripted answers for message
// boxes and dialogs, and recorded menu states. Used by tests and by tools.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <utility>

#include "common/platform/Platform.h"

namespace kvd {

struct MenuItemState {
    bool enabled = true;
    bool checked = false;
    std::string text;
};

struct ShownMessageBox {
    std::string title;
    std::string text;
    int style = 0;
};

// A running headless dialog: its controls are a map from id to text and value.
class HeadlessDialog : public DialogContext {
public:
    HeadlessDialog(int templateId, DialogProc proc);
    std::string ControlText(int controlId) override;
    void SetControlText(int controlId, const std::string& text) override;
    int ControlValue(int controlId) override;
    void SetControlValue(int controlId, int value) override;
    void EnableControl(int controlId, bool enabled) override;
    void Dismiss(int result) override;
    void ListClear(int controlId) override;
    void ListInsert(int controlId, const std::string& text) override;
    int ListCount(int controlId) override;
    std::string ListItemText(int controlId, int index) override;
    int ListSelected(int controlId) override;
    void ListSelect(int controlId, int index) override;
    void ListSetPicture(int controlId, int index, const Rgb24Picture& picture) override;
    bool ListInSight(int controlId, int& first, int& last) override;
    void SetPosition(int x, int y) override;
    int Width() override { return width; }
    int Height() override { return height; }
    // Every character is one cell of kTextCellWidth pels.
    int TextWidth(int controlId, const std::string& text) override;
    void SetTabWidth(int controlId, int width) override { tabWidths[controlId] = width; }
    static constexpr int kTextCellWidth = 6;

    // The picture set for an item, or nullptr.
    const Rgb24Picture* ListPicture(int controlId, int index) const;
    // The items a script puts in sight (as scrolling would); without one every item is.
    void ShowListItems(int controlId, int first, int last);

    // What a script does as the user: press a button, change a control.
    void Press(int buttonId);
    void Change(int controlId, intptr_t param = 0);
    // The user closes the window.
    void Close();
    bool ControlEnabled(int controlId) const;

    int templateId;
    int x = 0, y = 0, width = 320, height = 160;
    bool dismissed = false;
    std::map<int, int> tabWidths;
    int result = 0;

private:
    DialogProc proc_;
    std::map<int, std::string> texts_;
    std::map<int, int> values_;
    std::map<int, bool> enabled_;
    std::map<int, std::vector<std::string>> lists_;
    std::map<int, int> selected_;
    std::map<std::pair<int, int>, Rgb24Picture> pictures_;  // by control and index
    std::map<int, std::pair<int, int>> inSight_;
};

using DialogScript = std::function<void(HeadlessDialog&)>;

class HeadlessPlatform : public Platform {
public:
    HeadlessPlatform();

    bool CreateWindow(const WindowSpec& spec) override;
    void DestroyWindow(int target) override;
    bool WindowExists(int target) const override;
    void SetWindowPos(int target, int x, int y, int w, int h) override;
    bool WindowRect(int target, int& x, int& y, int& w, int& h) override;
    void ShowFrame(int target, int x, int y, int w, int h, bool maximised) override;
    void InvalidateWindow(int target) override;
    void ComboClear(int target) override;
    void ComboInsert(int target, const std::string& text) override;
    void ComboSelect(int target, int index) override;
    int ComboSelected(int target) override;
    std::string ComboItemText(int target, int index) override;
    void ComboSetText(int target, const std::string& text) override;
    void SetFocus(int target) override;
    void ActivateFrame(int target) override { activeFrame = target; }
    void CaptureMouse(int target, bool capture) override;
    void FontCell(int& averageWidth, int& emHeight) override;
    void PaintFill(int target, int x, int y, int w, int h, uint32_t rgb) override;
    void PaintOutline(int target, int x, int y, int w, int h, uint32_t rgb) override;
    void PaintText(int target, int x, int y, const std::string& text, uint32_t rgb) override;
    bool SetPaintFont(int target, const std::string& font) override;
    void TextExtent(int target, const std::string& text, int& width, int& height) override;
    void PaintPicture(int target, int x, int y, int w, int h, int pictureId) override;
    void PaintPixels(int target, const uint8_t* rgb, int w, int h, double pelRatio) override;
    void RegisterTarget(int target, WindowProc proc) override;
    void UnregisterTarget(int target) override;
    void Post(int target, uint32_t msg, intptr_t p1, intptr_t p2) override;
    intptr_t Send(int target, uint32_t msg, intptr_t p1, intptr_t p2) override;
    void PumpMessages() override;
    void PostQuit() override;
    int QuitRequests() const override { return quitRequests_; }
    void RunMessageLoop(int loopMode, void (*poll)()) override;

    void StartTimer(int target, int id, int periodMs) override;
    void StopTimer(int target, int id) override;
    bool TimerRunning(int target, int id) const override;
    void WatchReadable(int fd, std::function<void()> onReadable) override;
    void UnwatchReadable(int fd) override;
    // The descriptors watched now; tests call the watch as the loop would.
    bool Watching(int fd) const { return readable_.count(fd) != 0; }
    void NotifyReadable(int fd);

    void EnableMenuItem(int id, bool enabled) override;
    void CheckMenuItem(int id, bool checked) override;
    void SetMenuItemText(int id, const std::string& text) override;
    void RebuildDialMenu(const std::vector<std::string>& accessNames) override;

    int MessageBox(const std::string& title, const std::string& text, int style) override;
    int RunDialog(int templateId, DialogProc proc) override;
    bool FileDialog(const FileDialogRequest& request, std::string& chosen) override;
    int OpenModelessDialog(int templateId, DialogProc proc) override;
    void CloseModelessDialog(int handle) override;

    void SetClipboard(const std::string& text, const Rgb24Picture* picture) override;
    std::string ClipboardText() override { return clipboardText; }
    void SetPointer(int shape) override;
    void Alarm() override;
    bool NumLockOn() override { return numLock; }
    void Sleep(int ms) override;
    int64_t MonotonicMs() const override;
    int64_t WallClockSeconds() const override;
    double DevicePixelRatio(int target) const override;
    int ScreenWidth() const override;
    int ScreenHeight() const override;

    std::string ProfileQuery(const std::string& app, const std::string& key, const std::string& def) override;
    bool ProfileWrite(const std::string& app, const std::string& key, const std::string& value) override;

    bool CreateDesktopObject(const std::string& folderId, const std::string& title, const std::string& program,
                             const std::string& parameter) override;
    bool CreateDesktopFolder(const std::string& folderId, const std::string& title) override;
    int ListPrintQueues(std::vector<PrintQueue>& queues) override;
    int ListPrintForms(const PrintQueue& queue, std::vector<PrintForm>& forms) override;
    bool EditJobProperties(PrintQueue& queue) override;
    int PrintPage(const PrintQueue& queue, const PrintForm& form, const PrintDocument& document) override;
    bool CreateHelp(const std::string& library, const std::string& windowTitle) override;
    void DestroyHelp() override;
    bool ShowHelpPanel(int panel) override;
    void Trace(const std::string& text) override;

    // Test controls.
    void Advance(int64_t ms);  // move the clock, posting due timers
    size_t Pending() const { return queue_.size(); }
    // Handles the next waiting message; false when none waits.
    bool DispatchOne();

    struct ShownFrame {
        int x = 0, y = 0, w = 0, h = 0;
        bool maximised = false;
        bool shown = false;
    };
    std::map<int, WindowSpec> windows;
    std::vector<int> windowsCreated;  // in creation order
    int failWindow = TGT_NONE;        // creating this target fails
    ShownFrame frame;
    std::map<int, int> invalidated;  // target -> times invalidated
    struct ComboState {
        std::vector<std::string> items;
        int selected = -1;
        std::string text;
    };
    std::map<int, ComboState> combos;
    int focus = TGT_NONE;
    int activeFrame = TGT_NONE;
    int capture = TGT_NONE;
    int fontAverageWidth = 7, fontEmHeight = 15;
    struct PaintCall {
        int target;
        std::string what;  // "fill", "outline", "text", "picture", "pixels"
        int x, y, w, h;
        uint32_t rgb;
        std::string text;  // the text, or the picture id
    };
    std::vector<PaintCall> paints;
    std::map<int, std::unique_ptr<HeadlessDialog>> modeless;  // by handle
    // Closed dialogs live on until the platform goes, as a window's memory
    // outlives the procedure call that closed it.
    std::vector<std::unique_ptr<HeadlessDialog>> closedModeless;
    std::vector<int> modelessOpened;  // template ids
    bool helpAvailable = true;
    bool helpCreated = false;
    std::string helpLibrary;
    std::deque<Message> queue_;
    std::vector<Message> dispatched;  // every message handled, in order
    std::map<int, MenuItemState> menu;
    std::vector<std::string> dialMenu;
    std::deque<int> messageBoxAnswers;  // answers in order; MBID_OK when empty
    std::vector<ShownMessageBox> messageBoxes;
    std::map<int, std::deque<DialogScript>> dialogScripts;  // by template id
    std::vector<int> dialogsRun;
    std::deque<std::string> fileDialogAnswers;  // empty text = cancelled
    std::vector<FileDialogRequest> fileDialogs;
    std::string clipboardText;
    Rgb24Picture clipboardPicture;
    int pointer = PTR_ARROW;
    int alarms = 0;
    bool numLock = false;
    double devicePixelRatio = 1;
    int screenWidth = 1024;
    int screenHeight = 768;
    int64_t wallClockSeconds = 0;
    int idleStepMs = 10;                // clock advance per idle loop turn
    int64_t loopLimitMs = 3600 * 1000;  // a loop left running this long is ended
    std::string profilePath;            // user profile file
    struct DesktopObject {
        std::string folderId, title, program, parameter;
    };
    std::vector<DesktopObject> desktopObjects;
    std::vector<std::pair<std::string, std::string>> desktopFolders;  // id, title
    int paintFontPoints = 10;                                         // of the last SetPaintFont
    // The print system as a test sets it up, and what was printed.
    std::vector<PrintQueue> printQueues;
    std::vector<PrintForm> printForms;
    int printStatus = PRINT_OK;  // of listing the queues
    int printPageStatus = PRINT_OK;
    std::function<void(PrintQueue&)> editJobProperties;
    struct PrintedPage {
        std::string queue, form;
        PrintDocument document;
        Rgb24Picture picture;
    };
    std::vector<PrintedPage> printed;
    std::vector<int> helpPanels;
    std::vector<std::string> traces;

private:
    struct Timer {
        int periodMs;
        int64_t due;
    };
    bool quitRequested_ = false;
    int quitRequests_ = 0;
    int nextModeless_ = 1;
    int64_t nowMs_ = 0;
    std::map<int, WindowProc> targets_;
    std::map<std::pair<int, int>, Timer> timers_;
    std::map<int, std::function<void()>> readable_;
    bool NextTimerDue(int64_t& due) const;
};

}  // namespace kvd
