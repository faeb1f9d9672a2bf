// The platform over Qt: posted messages ride on Qt's event queue, timers are
// QTimers, windows are widgets standing for the program's window targets.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QSocketNotifier>
#include <map>
#include <memory>

#include "app/qt/QtMenus.h"
#include "common/platform/Platform.h"

// Implements the program's platform interface on Qt, with one object holding the state behind the
// calls. Windows, timers, watched descriptors and modeless dialogs are each found through a map
// with an integer key, so callers deal in numbers and not in Qt pointers. Painting has an order of
// its own: a widget's paint event lends its painter with BeginPaint, sends WM_PAINT to the target,
// and takes the painter back with EndPaint.
class QTimer;
class QWidget;
class QDialog;
class QTextBrowser;
class QPainter;

namespace kvd {

// Needed ahead of its definition because the dispatcher stores a reference to it.
class QtPlatform;

// A bitmap resource of the program, from the program directory's pictures.
QPixmap ProgramPicture(int id);

// Receives the posted program messages and hands them to their targets.
class MessageDispatcher : public QObject {
public:
    // Only a reference is kept, so the platform must outlive the dispatcher; it does, as the
    // platform owns it through dispatcher_.
    explicit MessageDispatcher(QtPlatform& platform) : platform_(platform) {}
    // Qt's event loop calls this in the thread the dispatcher lives in. The result tells Qt
    // whether the event was recognised.
    bool event(QEvent* event) override;

private:
    QtPlatform& platform_;
};

// A QApplication must exist before this object is made and must outlive it, since widgets cannot
// live without one. The installer's main shows the order: application, platform, SetPlatform, and
// SetPlatform(nullptr) before the platform goes.
class QtPlatform : public Platform {
public:
    QtPlatform();
    ~QtPlatform() override;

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
    void ActivateFrame(int target) override;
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
    // The parameters are plain integers, so a pointer passed in them must still be valid when the
    // queued message is delivered. The address of a local variable must therefore go through Send.
    void Post(int target, uint32_t msg, intptr_t p1, intptr_t p2) override;
    // Callers such as the key handlers of TargetWidget pass the address of a local object here and
    // drop that object as soon as the call returns.
    intptr_t Send(int target, uint32_t msg, intptr_t p1, intptr_t p2) override;
    void PumpMessages() override;
    void PostQuit() override;
    int QuitRequests() const override { return quitRequests_; }
    void RunMessageLoop(int loopMode, void (*poll)()) override;
    void StartTimer(int target, int id, int periodMs) override;
    void StopTimer(int target, int id) override;
    bool TimerRunning(int target, int id) const override;
    void WatchReadable(int fd, std::function<void()> onReadable) override;
    // Call this before closing the descriptor: the system may give the same number to another
    // file, and the old notifier would then watch that one.
    void UnwatchReadable(int fd) override;
    // The presence of a map entry alone decides, so an entry must go when its notifier goes.
    bool Watching(int fd) const { return readable_.count(fd) != 0; }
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
    std::string ClipboardText() override;
    void SetPointer(int shape) override;
    void Alarm() override;
    bool NumLockOn() override;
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

    // A target's paint handler draws through this painter while it runs.
    void BeginPaint(int target, QPainter* painter);
    // Must follow each BeginPaint before the painter is destroyed, as the painter is a local
    // variable of the widget's paint event.
    void EndPaint();

    // The widget standing for a target, or nullptr.
    QWidget* Widget(int target) const;
    void Deliver(const Message& m);
    void AfterMessage();

private:
    void RelayOutOnScreenChange(QWidget* frame);

    // A count and not a flag, so several requests to quit can be told apart.
    int quitRequests_ = 0;
    std::map<int, WindowProc> targets_;
    // Qt deletes child widgets along with their parent. The QPointer then turns null while the
    // entry stays, so finding a key does not prove that the widget is still there.
    std::map<int, QPointer<QWidget>> widgets_;
    // The key is a pair, so the same timer id can run for several targets. These raw pointers do
    // not turn null when a timer is deleted; the entry must be removed with it.
    std::map<std::pair<int, int>, QTimer*> timers_;
    std::map<int, QSocketNotifier*> readable_;
    std::map<int, QPointer<QDialog>> modeless_;
    // Handles are counted from 1, which keeps 0 out of the numbers first given out.
    int nextModeless_ = 1;
    std::unique_ptr<MessageDispatcher> dispatcher_;
    // Holds no valid time until it has been started.
    QElapsedTimer clock_;
    // A bare function pointer, so the poll can carry no data of its own; null means there is none.
    void (*pollAfterMessage_)() = nullptr;
    std::string helpLibrary_;
    std::string helpTitle_;
    QPointer<QTextBrowser> helpWindow_;
    std::string profilePath_;
    bool waitPointer_ = false;
    QtMenus menus_;
    // Borrowed and never owned; null outside a paint event.
    QPainter* painter_ = nullptr;
    int paintTarget_ = TGT_NONE;
    // The painter for drawing on the target now, or nullptr; y converted by caller.
    QPainter* PainterFor(int target) const;
    // The program counts y upwards from the lower edge and Qt downwards from the top, so
    // converting a y needs the height.
    int PaintHeight() const;
    void PlaceChild(QWidget* widget, int x, int y, int w, int h);
};

}  // namespace kvd
