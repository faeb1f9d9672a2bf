/*
 * Carries the program's windowing, painting, timing and messaging calls over to Qt, finding each
 * window by an integer target. Send runs a target's registered procedure at once; Post queues a Qt
 * event that the dispatcher later hands to Deliver, which calls Send. The program measures y
 * upwards from the bottom edge, so placement and most painting turn y over against the height of
 * the parent, the screen or the painted widget. Paint calls draw only between BeginPaint and
 * EndPaint, and only for the target named there. A parent window has to exist before its children,
 * and a procedure has to be registered before CreateWindow if it is to see its create message.
 */
#include "app/qt/QtPlatform.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QMainWindow>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QSocketNotifier>
#include <QTextBrowser>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <ctime>

#include "app/qt/X11Keyboard.h"

#include "app/qt/QtDialog.h"
#include "app/qt/QtFrameWindow.h"
#include "app/qt/QtPrinting.h"
#include "app/qt/TargetWidget.h"
#include "common/platform/DesktopLauncher.h"
#include "common/platform/TraceLog.h"
#include "common/platform/UserProfile.h"
#include "resources/CommandIds.h"
#include "resources/MessageTable.h"
#include "resources/PictureTable.h"

namespace kvd {

// Looks beside the executable, not in the working directory. An id without a file name gives a
// null pixmap, as does a file that cannot be loaded, so callers test isNull.
QPixmap ProgramPicture(int id)
{
    const std::string file = BitmapFile(id);
    if (file.empty()) return {};
    return QPixmap(QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromStdString(file)));
}

namespace {

// Registered with Qt so that no other event shares the number; the dispatcher's cast to
// ProgramMessageEvent rests on that.
const QEvent::Type kProgramMessage = static_cast<QEvent::Type>(QEvent::registerEventType());

struct ProgramMessageEvent : QEvent {
    explicit ProgramMessageEvent(const Message& m) : QEvent(kProgramMessage), message(m) {}
    Message message;
};

// The fallback size keeps the height usable for turning y over when Qt reports no screen.
QRect ScreenRect()
{
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

// Takes only the program's own messages; everything else still has to reach QObject, which handles
// Qt's internal events.
bool MessageDispatcher::event(QEvent* event)
{
    if (event->type() != kProgramMessage) return QObject::event(event);
    platform_.Deliver(static_cast<ProgramMessageEvent*>(event)->message);
    return true;
}

QtPlatform::QtPlatform()
    : dispatcher_(std::make_unique<MessageDispatcher>(*this)), profilePath_(DefaultUserProfilePath())
{
    // MonotonicMs counts from this moment.
    clock_.start();
}

QtPlatform::~QtPlatform()
{
    // Timers and notifiers are made without a parent, so nothing else deletes them.
    for (auto& [key, timer] : timers_) delete timer;
    for (auto& [fd, notifier] : readable_) delete notifier;
    // Only parentless widgets are deleted here, as the others go with their parents. The map's
    // guarded pointers turn null when that happens, so a child met later in the walk is skipped.
    for (auto& [target, widget] : widgets_)
        if (widget && !widget->parentWidget()) delete widget.data();
}

// Answers null both for a target never created and for one whose widget Qt has already deleted, so
// one test covers both.
QWidget* QtPlatform::Widget(int target) const
{
    auto it = widgets_.find(target);
    return it == widgets_.end() ? nullptr : it->second.data();
}

// Fails if the target already has a window, if a child's parent has none, or if the procedure
// refuses. A frame stays hidden until ShowFrame; a child's visibility comes from its spec.
bool QtPlatform::CreateWindow(const WindowSpec& spec)
{
    if (Widget(spec.target)) return false;
    QWidget* widget = nullptr;
    if (spec.parent == TGT_NONE) {
        auto* frame = new QtFrameWindow(*this, spec.target);
        frame->setWindowTitle(QString::fromStdString(spec.title));
        frame->resize(spec.w, spec.h);
        // Only the main frame fills menus_, so the calls that enable, check or rename items by id
        // act on its menu alone.
        if (spec.target == TGT_MAIN_FRAME) BuildMainMenu(*frame, *this, menus_);
        if (spec.menuId) BuildFrameMenu(*frame, *this, spec.menuId, spec.target);
        if (!spec.extraMenuItem.empty()) {
            // A tool window beside the main frame; its window menu is a context menu here.
            if (QWidget* owner = Widget(TGT_MAIN_FRAME)) frame->setParent(owner, Qt::Tool);
            auto* extra = new QAction(QString::fromStdString(spec.extraMenuItem), frame);
            const int target = spec.target, command = spec.extraMenuCommand;
            // Posted rather than sent, so the command runs from the event loop and not inside the
            // menu's own handling.
            QObject::connect(extra, &QAction::triggered,
                             [this, target, command] { Post(target, WM_COMMAND, command, 0); });
            frame->addAction(extra);
            frame->setContextMenuPolicy(Qt::ActionsContextMenu);
        }
        widget = frame;
    } else {
        QWidget* parent = Widget(spec.parent);
        if (!parent) return false;
        QWidget* child = nullptr;
        if (spec.windowClass == "combobox") {
            auto* combo = new QComboBox(parent);
            // The owner hears of a choice as the text of the entry field changing.
            const int id = spec.target == TGT_COMBOBOX ? kComboboxWindowId : spec.target;
            // The id travels in the low 16 bits with a 1 above them: id 5 is sent as 65541.
            // textActivated fires for the user's choice only, so ComboSelect and ComboSetText do
            // not echo back to the owner.
            QObject::connect(combo, &QComboBox::textActivated,
                             [this, id](const QString&) { Send(TGT_MAIN_CLIENT, WM_CONTROL, id | (1 << 16), 0); });
            // Its right button edits the directory.
            combo->setContextMenuPolicy(Qt::CustomContextMenu);
            QObject::connect(combo, &QComboBox::customContextMenuRequested,
                             [this](const QPoint&) { Post(TGT_MAIN_FRAME, WM_COMMAND, CMD_EDIT_DIRECTORY, 0); });
            child = combo;
        } else
            child = new TargetWidget(*this, spec.target, parent);
        // A central widget fills its frame, so the spec's rectangle goes unused here. A frame
        // holds one such child: setting another makes Qt delete the earlier one.
        if (auto* frame = qobject_cast<QMainWindow*>(parent))
            frame->setCentralWidget(child);
        else
            PlaceChild(child, spec.x, spec.y, spec.w, spec.h);
        child->setVisible(spec.visible);
        widget = child;
    }
    widget->setObjectName(QString::fromStdString(spec.windowClass));
    // Entered before the create message goes out, so that the procedure can already size its
    // window or create children in it.
    widgets_[spec.target] = widget;
    // A window procedure refuses its creation by answering its create message.
    if (Send(spec.target, WM_CREATE, 0, 0) == 0) return true;
    widgets_.erase(spec.target);
    // Children made during the refused creation go with the widget; their map entries turn null
    // and count as absent.
    delete widget;
    return false;
}

// Tells the windows inside first, then the target itself. Each widget still exists while its
// procedure handles WM_DESTROY, so it can still be asked for its size or text.
void QtPlatform::DestroyWindow(int target)
{
    QWidget* w = Widget(target);
    if (!w) return;
    // The walk follows ascending target numbers, not nesting depth, so an outer child may hear
    // before an inner one. It also drops entries whose widgets have already gone.
    for (auto it = widgets_.begin(); it != widgets_.end();) {
        QWidget* other = it->second.data();
        bool inside = other && other != w && w->isAncestorOf(other);
        if (inside) Send(it->first, WM_DESTROY, 0, 0);
        it = inside || !other ? widgets_.erase(it) : std::next(it);
    }
    Send(target, WM_DESTROY, 0, 0);
    widgets_.erase(target);
    delete w;
}

bool QtPlatform::WindowExists(int target) const { return Widget(target) != nullptr; }

// Serves frames as well as children; a frame's position counts from the bottom of the screen.
void QtPlatform::SetWindowPos(int target, int x, int y, int w, int h)
{
    QWidget* widget = Widget(target);
    if (!widget) return;
    PlaceChild(widget, x, y, w, h);
}

bool QtPlatform::WindowRect(int target, int& x, int& y, int& w, int& h)
{
    QWidget* widget = Widget(target);
    if (!widget) return false;
    const QRect r = widget->geometry();
    // A tool window has a parent widget but is still a window, so it is measured against the
    // screen.
    const int parentHeight =
        !widget->isWindow() && widget->parentWidget() ? widget->parentWidget()->height() : ScreenRect().height();
    x = r.x();
    // In a parent 600 high, a child with top 100 and height 200 gets y = 600 - 100 - 200 = 300.
    // PlaceChild reverses this: 600 - 300 - 200 = 100.
    y = parentHeight - r.y() - r.height();
    // A frame out of sight counts as shrunk to nothing, as the program keeps
    // its keypad.
    const bool shrunk = widget->isWindow() && !widget->isVisible() && target != TGT_MAIN_FRAME;
    // The position is still the hidden frame's last one; only the zero size tells that it is out
    // of sight.
    w = shrunk ? 0 : r.width();
    h = shrunk ? 0 : r.height();
    return true;
}

void QtPlatform::PlaceChild(QWidget* widget, int x, int y, int w, int h)
{
    const bool topLevel = widget->isWindow();
    const int parentHeight =
        !topLevel && widget->parentWidget() ? widget->parentWidget()->height() : ScreenRect().height();
    // With a parent 400 high, y 50 and h 100 give top 250. The result holds for the parent's
    // present height: Qt keeps the distance from the top when the parent is resized, so children
    // have to be placed again then.
    const int top = parentHeight - y - h;
    // A frame shrunk to nothing is out of sight.
    if (topLevel && (w == 0 || h == 0)) {
        // The old geometry is kept. A later call with a real size moves the frame but does not
        // show it; ShowFrame does that.
        widget->hide();
        return;
    }
    // A drop-down list's rectangle includes its list; the box itself sits at the top.
    if (qobject_cast<QComboBox*>(widget))
        widget->setGeometry(x, top, w, widget->sizeHint().height());
    else
        widget->setGeometry(x, top, w, h);
}

void QtPlatform::ShowFrame(int target, int x, int y, int w, int h, bool maximised)
{
    QWidget* frame = Widget(target);
    if (!frame) return;
    if (maximised) {
        // Without a window manager nobody maximises: take the screen ourselves.
        frame->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        frame->showMaximized();
        RelayOutOnScreenChange(frame);
        return;
    }
    // Qt's geometry leaves out the title bar and borders, so the rectangle describes the inner
    // area.
    frame->setGeometry(x, ScreenRect().height() - y - h, w, h);
    frame->show();
    // A window manager may map a new window below the active one.
    frame->raise();
    RelayOutOnScreenChange(frame);
}

// A frame moved to a display of another device pixel ratio lays the page out anew for it: the
// client is told its size again.
void QtPlatform::RelayOutOnScreenChange(QWidget* frame)
{
    QWindow* window = frame->windowHandle();
    // The native window exists only once the frame has been shown, hence the call after show in
    // ShowFrame. The property keeps repeated calls from connecting twice, which would lay the page
    // out several times for one move.
    if (!window || window->property("kvdScreenWatched").toBool()) return;
    window->setProperty("kvdScreenWatched", true);
    // Bound to the frame, so the connection ends with it.
    QObject::connect(window, &QWindow::screenChanged, frame, [this] {
        const QWidget* client = Widget(TGT_MAIN_CLIENT);
        if (!client) return;
        // Sent by hand because the size in Qt's units may stay the same across displays, and then
        // no resize event comes. Width sits in the low 16 bits and height above: 800 by 600
        // becomes 600 * 65536 + 800 = 39322400.
        Send(TGT_MAIN_CLIENT, WM_SIZE, 0, (client->width() & 0xFFFF) | (static_cast<intptr_t>(client->height()) << 16));
        InvalidateWindow(TGT_DECODER);
    });
}

void QtPlatform::InvalidateWindow(int target)
{
    // Only schedules a repaint; several calls before the event loop runs merge into one.
    if (QWidget* w = Widget(target)) w->update();
}

namespace {

// Gives null for a missing widget and for one that is not a combo box, so the Combo calls ignore
// both.
QComboBox* ComboOf(QWidget* w) { return qobject_cast<QComboBox*>(w); }

}  // namespace

void QtPlatform::ComboClear(int target)
{
    if (QComboBox* c = ComboOf(Widget(target))) c->clear();
}

void QtPlatform::ComboInsert(int target, const std::string& text)
{
    if (QComboBox* c = ComboOf(Widget(target))) c->addItem(QString::fromStdString(text));
}

void QtPlatform::ComboSelect(int target, int index)
{
    // An index of -1 clears the selection.
    if (QComboBox* c = ComboOf(Widget(target))) c->setCurrentIndex(index);
}

// Gives -1 for an empty list, for no selection and for a target that is no combo box.
int QtPlatform::ComboSelected(int target)
{
    QComboBox* c = ComboOf(Widget(target));
    return c ? c->currentIndex() : -1;
}

std::string QtPlatform::ComboItemText(int target, int index)
{
    QComboBox* c = ComboOf(Widget(target));
    // An index outside the list gives an empty string.
    return c ? c->itemText(index).toStdString() : std::string();
}

void QtPlatform::ComboSetText(int target, const std::string& text)
{
    QComboBox* c = ComboOf(Widget(target));
    if (!c) return;
    // Selects an existing entry that matches exactly, case included. Text that is not in the list
    // leaves the selection as it was.
    const int index = c->findText(QString::fromStdString(text));
    if (index >= 0) c->setCurrentIndex(index);
}

void QtPlatform::SetFocus(int target)
{
    if (QWidget* w = Widget(target)) w->setFocus();
}

void QtPlatform::ActivateFrame(int target)
{
    QWidget* w = Widget(target);
    if (w && !w->isActiveWindow()) w->activateWindow();
}

// While captured, the widget gets all mouse input, even from outside its area, so each capture has
// to be followed by a release.
void QtPlatform::CaptureMouse(int target, bool capture)
{
    QWidget* w = Widget(target);
    if (!w) return;
    if (capture)
        w->grabMouse();
    else
        w->releaseMouse();
}

void QtPlatform::FontCell(int& averageWidth, int& emHeight)
{
    const QFontMetrics fm(QApplication::font());
    averageWidth = fm.averageCharWidth();
    // This is the full line height, ascent plus descent, of the application's font, whatever font
    // a painter may have chosen.
    emHeight = fm.height();
}

// The painter is borrowed and has to live until EndPaint. There is room for one target at a time;
// a second BeginPaint replaces the first.
void QtPlatform::BeginPaint(int target, QPainter* painter)
{
    paintTarget_ = target;
    painter_ = painter;
}

void QtPlatform::EndPaint()
{
    painter_ = nullptr;
    paintTarget_ = TGT_NONE;
}

// Null for any target but the one being painted, which turns stray paint calls into no-ops.
QPainter* QtPlatform::PainterFor(int target) const { return target == paintTarget_ ? painter_ : nullptr; }

int QtPlatform::PaintHeight() const
{
    QWidget* w = Widget(paintTarget_);
    return w ? w->height() : 0;
}

void QtPlatform::PaintFill(int target, int x, int y, int w, int h, uint32_t rgb)
{
    // In a widget 100 high, y 10 and h 20 fill from top 70 to the bottom 10. fromRgb ignores the
    // top byte, so the colour is opaque.
    if (QPainter* p = PainterFor(target)) p->fillRect(x, PaintHeight() - y - h, w, h, QColor::fromRgb(rgb));
}

void QtPlatform::PaintOutline(int target, int x, int y, int w, int h, uint32_t rgb)
{
    QPainter* p = PainterFor(target);
    if (!p || w <= 0 || h <= 0) return;
    p->setPen(QColor::fromRgb(rgb));
    p->setBrush(Qt::NoBrush);
    // A one-pixel pen covers one pixel more than the rectangle given, so 10 by 5 is drawn as 9 by
    // 4 to stay within its bounds.
    p->drawRect(x, PaintHeight() - y - h, w - 1, h - 1);
}

void QtPlatform::PaintText(int target, int x, int y, const std::string& text, uint32_t rgb)
{
    QPainter* p = PainterFor(target);
    if (!p) return;
    p->setPen(QColor::fromRgb(rgb));
    // y is the baseline, not the lower edge of the letters, so descenders reach below it.
    p->drawText(x, PaintHeight() - y, QString::fromStdString(text));
}

// Takes a size, a dot and a face: "8.Helv" is 8 points of Helv. A name without a dot or without a
// positive leading number is refused and leaves the painter's font alone. The choice lasts only as
// long as this painter.
bool QtPlatform::SetPaintFont(int target, const std::string& font)
{
    QPainter* p = PainterFor(target);
    const size_t dot = font.find('.');
    const int points = std::atoi(font.c_str());
    if (!p || dot == std::string::npos || points <= 0) return false;
    // The system's font names are those of its first platform; Helv is the sans serif face.
    QString family = QString::fromStdString(font.substr(dot + 1));
    if (family == "Helv") family = "Sans Serif";
    QFont chosen(family);
    chosen.setPointSize(points);
    p->setFont(chosen);
    return true;
}

void QtPlatform::TextExtent(int target, const std::string& text, int& width, int& height)
{
    const QPainter* p = PainterFor(target);
    // Measures in the painter's font while the target is being painted, otherwise in the
    // application's. Text to be drawn in a chosen font is therefore measured after SetPaintFont,
    // within the same painting.
    const QFontMetrics metrics = p ? p->fontMetrics() : QFontMetrics(QApplication::font());
    width = metrics.horizontalAdvance(QString::fromStdString(text));
    height = metrics.height();
}

void QtPlatform::PaintPicture(int target, int x, int y, int w, int h, int pictureId)
{
    QPainter* p = PainterFor(target);
    if (!p) return;
    const QPixmap picture = ProgramPicture(pictureId);
    // The picture is stretched to the rectangle, without regard to its proportions.
    if (!picture.isNull()) p->drawPixmap(QRect(x, PaintHeight() - y - h, w, h), picture);
}

void QtPlatform::PaintPixels(int target, const uint8_t* rgb, int w, int h, double pelRatio)
{
    QPainter* p = PainterFor(target);
    if (!p || !rgb || w <= 0 || h <= 0 || pelRatio <= 0) return;
    // Wraps the caller's w * h * 3 bytes without copying. The row length has to be given, since Qt
    // would otherwise expect rows padded to four bytes: 5 pels take 15 bytes here, not 16.
    QImage image(rgb, w, h, w * 3, QImage::Format_RGB888);
    // Drawn pel for pel where the ratio is the display's; Qt scales only what it must.
    image.setDevicePixelRatio(pelRatio);
    // Starts at the widget's top left corner, with rows running downwards, unlike the other paint
    // calls. At a ratio of 2, 1600 pels cover 800 units.
    p->drawImage(QPointF(0, 0), image);
}

void QtPlatform::RegisterTarget(int target, WindowProc proc) { targets_[target] = std::move(proc); }

// Messages still queued for the target are dropped on delivery, as Send then finds no procedure.
void QtPlatform::UnregisterTarget(int target) { targets_.erase(target); }

void QtPlatform::Post(int target, uint32_t msg, intptr_t p1, intptr_t p2)
{
    // Qt takes over the event and deletes it after delivery.
    QCoreApplication::postEvent(dispatcher_.get(), new ProgramMessageEvent({target, msg, p1, p2}));
}

// Runs the procedure on the caller's stack and returns its answer. A target without a procedure
// answers 0, which CreateWindow takes as consent.
intptr_t QtPlatform::Send(int target, uint32_t msg, intptr_t p1, intptr_t p2)
{
    auto it = targets_.find(target);
    return it == targets_.end() ? 0 : it->second({target, msg, p1, p2});
}

void QtPlatform::Deliver(const Message& m)
{
    // Quitting belongs to the loop, not to a window, so no procedure sees this message and no poll
    // follows it.
    if (m.msg == WM_QUIT) {
        QCoreApplication::exit(0);
        return;
    }
    Send(m.target, m.msg, m.p1, m.p2);
    AfterMessage();
}

// Called after posted messages, timer ticks and descriptor activity; it does nothing unless
// RunMessageLoop runs in mode 2.
void QtPlatform::AfterMessage()
{
    if (pollAfterMessage_) pollAfterMessage_();
}

// Handles waiting events within the call, so procedures, timers and notifiers can run before it
// returns.
void QtPlatform::PumpMessages() { QCoreApplication::processEvents(); }

void QtPlatform::PostQuit()
{
    // The count rises at once, while the quit message waits behind those already queued.
    ++quitRequests_;
    Post(TGT_NONE, WM_QUIT, 0, 0);
}

void QtPlatform::RunMessageLoop(int loopMode, void (*poll)())
{
    // Mode 1 polls whenever the queue is idle, mode 2 after every message as
    // well; any other mode leaves polling to the decoder window's timer.
    QTimer idle;
    if (loopMode == 1 || loopMode == 2) {
        QObject::connect(&idle, &QTimer::timeout, poll);
        // A zero interval fires each time the loop has no events left. The timer is local, so this
        // polling ends with the function.
        idle.start(0);
    }
    pollAfterMessage_ = loopMode == 2 ? poll : nullptr;
    QApplication::exec();
    // Messages pumped after the loop has ended no longer poll.
    pollAfterMessage_ = nullptr;
}

void QtPlatform::StartTimer(int target, int id, int periodMs)
{
    // Starting a running timer restarts it with the new period. Without this the old timer would
    // be lost from the map and tick on beside the new one.
    StopTimer(target, id);
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [this, target, id] {
        Send(target, WM_TIMER, id, 0);
        AfterMessage();
    });
    timer->start(periodMs);
    timers_[{target, id}] = timer;
}

void QtPlatform::StopTimer(int target, int id)
{
    auto it = timers_.find({target, id});
    if (it == timers_.end()) return;
    // Stopped now; deleted later, as its own timeout may be what runs now.
    it->second->stop();
    it->second->deleteLater();
    timers_.erase(it);
}

// Timers repeat until stopped, so an entry in the map means a running timer.
bool QtPlatform::TimerRunning(int target, int id) const { return timers_.count({target, id}) != 0; }

// Keeps one callback per descriptor; a new one replaces the old. The notifier fires again while
// input remains unread, so the callback has to read it.
void QtPlatform::WatchReadable(int fd, std::function<void()> onReadable)
{
    UnwatchReadable(fd);
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read);
    QObject::connect(notifier, &QSocketNotifier::activated, [this, onReadable = std::move(onReadable)] {
        onReadable();
        AfterMessage();
    });
    readable_[fd] = notifier;
}

void QtPlatform::UnwatchReadable(int fd)
{
    auto it = readable_.find(fd);
    if (it == readable_.end()) return;
    // Disabled at once, before the descriptor closes; deleted later, as its
    // own activation may be what runs now.
    it->second->setEnabled(false);
    it->second->deleteLater();
    readable_.erase(it);
}

void QtPlatform::EnableMenuItem(int id, bool enabled)
{
    auto it = menus_.actions.find(id);
    // The pointer is tested as well as the id, because an item may have been deleted while its
    // entry remains.
    if (it != menus_.actions.end() && it->second) it->second->setEnabled(enabled);
}

void QtPlatform::CheckMenuItem(int id, bool checked)
{
    auto it = menus_.actions.find(id);
    if (it == menus_.actions.end() || !it->second) return;
    // An item shows a check mark only if it is checkable, so it becomes so on first use.
    it->second->setCheckable(true);
    it->second->setChecked(checked);
}

void QtPlatform::SetMenuItemText(int id, const std::string& text)
{
    auto it = menus_.actions.find(id);
    if (it != menus_.actions.end() && it->second) it->second->setText(MenuText(text));
}

void QtPlatform::RebuildDialMenu(const std::vector<std::string>& accessNames)
{
    FillDialMenu(*this, menus_, accessNames);
}

int QtPlatform::MessageBox(const std::string& title, const std::string& text, int style)
{
    QWidget* frame = Widget(TGT_MAIN_FRAME);
    // A box without a title of its own carries the program's, not the name of its binary.
    const QString boxTitle = !title.empty() || !frame ? QString::fromStdString(title) : frame->windowTitle();
    QMessageBox box(QMessageBox::Information, boxTitle, QString::fromStdString(text), QMessageBox::NoButton, frame);
    // The low four bits choose the buttons; the error style is a separate flag, tested below.
    switch (style & 0x0F) {
    case MB_OKCANCEL: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MB_YESNO: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MB_YESNOCANCEL: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    case MB_CANCEL:
        box.setIcon(QMessageBox::Warning);
        box.setStandardButtons(QMessageBox::Cancel);
        break;
    case MB_RETRYCANCEL: box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel); break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
    }
    // Comes after the switch so that it overrides the warning icon of a cancel-only box.
    if (style & kMessageStyleError) box.setIcon(QMessageBox::Critical);
    // Runs an event loop of its own, so posted messages and timers go on being handled while the
    // box is open. Escape counts as Cancel where that button is present.
    switch (box.exec()) {
    case QMessageBox::Cancel: return MBID_CANCEL;
    case QMessageBox::Retry: return MBID_RETRY;
    case QMessageBox::Yes: return MBID_YES;
    case QMessageBox::No: return MBID_NO;
    default: return MBID_OK;
    }
}

int QtPlatform::RunDialog(int templateId, DialogProc proc)
{
    const DialogTemplate* t = FindDialogTemplate(templateId);
    if (!t) {
        Trace("RunDialog: no template " + std::to_string(templateId));
        return 0;
    }
    QWidget* frame = Widget(TGT_MAIN_FRAME);
    // Read before the dialog opens, because the dialog takes the activation away.
    const bool frameActive = frame && frame->isActiveWindow();
    int result = 0;
    {
        // The inner block destroys the dialog before the frame is activated again.
        QtDialog dialog(*t, std::move(proc), frame);
        dialog.Initialise();
        result = dialog.exec();
    }
    // The keys go to the main window again, as they did before the dialog,
    // also where no window manager hands the activation back.
    if (frameActive && !QApplication::activeModalWidget()) frame->activateWindow();
    return result;
}

bool QtPlatform::FileDialog(const FileDialogRequest& request, std::string& chosen)
{
    const QFileInfo mask(QString::fromStdString(request.mask));
    if (request.directory) {
        const QString dir = QFileDialog::getExistingDirectory(QApplication::activeWindow(),
                                                              QString::fromStdString(request.title), mask.path());
        // Cancelling empties chosen here, whereas the file branch leaves it untouched.
        chosen = dir.toStdString();
        return !chosen.empty();
    }
    const QString pattern = mask.fileName().isEmpty() ? QString("*") : mask.fileName();
    QFileDialog dialog(Widget(TGT_MAIN_FRAME), QString::fromStdString(request.title), mask.path());
    // Extensions are written in capitals; the files on disk may be in either case.
    dialog.setNameFilter(QString("%1 (%2 %3)").arg(pattern, pattern.toUpper(), pattern.toLower()));
    // Qt's own dialog on every desktop, so that it speaks the program's German.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // A new name typed without an extension gets the mask's.
    const QString suffix = pattern.startsWith("*.") ? pattern.mid(2) : QString();
    // A wildcard is no extension: "*.*" would leave "*", which would be appended to the name as
    // typed.
    if (request.save && !suffix.isEmpty() && !suffix.contains('*') && !suffix.contains('?'))
        dialog.setDefaultSuffix(suffix);
    if (!request.okText.empty()) dialog.setLabelText(QFileDialog::Accept, MenuText(request.okText));
    QStringList history;
    for (const std::string& dir : request.recentDirectories) history << QString::fromStdString(dir);
    dialog.setHistory(history);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    chosen = dialog.selectedFiles().first().toStdString();
    return !chosen.empty();
}

// Returns at once with a handle for CloseModelessDialog, or 0 if there is no such template.
int QtPlatform::OpenModelessDialog(int templateId, DialogProc proc)
{
    const DialogTemplate* t = FindDialogTemplate(templateId);
    if (!t) return 0;
    auto* dialog = new QtDialog(*t, std::move(proc), Widget(TGT_MAIN_FRAME));
    // No caller keeps the dialog on its stack as RunDialog does, so it deletes itself on closing.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAttribute(Qt::WA_ShowWithoutActivating, t->besidePage);
    dialog->Initialise();
    dialog->show();
    // Not every platform plugin honours the attribute; some activate the new
    // window only later, so the frame asks for the keyboard even while it has it.
    if (t->besidePage && Widget(TGT_MAIN_FRAME)) Widget(TGT_MAIN_FRAME)->activateWindow();
    int handle = nextModeless_++;
    modeless_[handle] = dialog;
    return handle;
}

void QtPlatform::CloseModelessDialog(int handle)
{
    auto it = modeless_.find(handle);
    // An unknown handle, or one closed before, is ignored.
    if (it == modeless_.end()) return;
    if (it->second) it->second->close();
    modeless_.erase(it);
}

void QtPlatform::SetClipboard(const std::string& text, const Rgb24Picture* picture)
{
    auto* data = new QMimeData;
    // Clipboard text is taken as Latin-1, one byte per character, unlike the UTF-8 used for titles
    // and labels.
    data->setText(QString::fromLatin1(text));
    if (picture && picture->width > 0 && picture->height > 0) {
        QImage image(picture->rgb.data(), picture->width, picture->height, picture->width * 3, QImage::Format_RGB888);
        // The image only wraps the caller's pixels, and the clipboard outlives this call, so it
        // needs a copy of its own.
        data->setImageData(image.copy());
    }
    // The clipboard takes over the data object and deletes it.
    QGuiApplication::clipboard()->setMimeData(data);
}

// Characters outside Latin-1 do not survive the conversion.
std::string QtPlatform::ClipboardText() { return QGuiApplication::clipboard()->text().toLatin1().toStdString(); }

void QtPlatform::SetPointer(int shape)
{
    const bool wait = shape == PTR_WAIT;
    // Qt stacks override cursors. Passing on only real changes keeps one push for one pop, so a
    // single return to another shape ends the wait pointer however often it was set. All shapes
    // but PTR_WAIT count as the normal one.
    if (wait == waitPointer_) return;
    waitPointer_ = wait;
    if (wait)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

void QtPlatform::Alarm() { QApplication::beep(); }

bool QtPlatform::NumLockOn()
{
    // Qt has no query for the lock keys; on X11 the keyboard extension tells.
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 && x11->display() && X11NumLockOn(x11->display());
}

void QtPlatform::Sleep(int ms)
{
    // Blocks the calling thread, so no message, timer or repaint it serves is handled meanwhile.
    // Zero and negative times return at once.
    if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
}

int64_t QtPlatform::MonotonicMs() const { return clock_.elapsed(); }

// Follows the system's clock and jumps when that is set; intervals are better measured with
// MonotonicMs.
int64_t QtPlatform::WallClockSeconds() const { return static_cast<int64_t>(std::time(nullptr)); }

double QtPlatform::DevicePixelRatio(int target) const
{
    const QWidget* widget = Widget(target);
    // Before the window exists the primary screen's ratio stands in, and 1 if there is no screen.
    if (widget) return widget->devicePixelRatioF();
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->devicePixelRatio() : 1;
}

int QtPlatform::ScreenWidth() const { return ScreenRect().width(); }

int QtPlatform::ScreenHeight() const { return ScreenRect().height(); }

std::string QtPlatform::ProfileQuery(const std::string& app, const std::string& key, const std::string& def)
{
    return UserProfileQuery(profilePath_, app, key, def);
}

bool QtPlatform::ProfileWrite(const std::string& app, const std::string& key, const std::string& value)
{
    return UserProfileWrite(profilePath_, app, key, value);
}

bool QtPlatform::CreateDesktopObject(const std::string& folderId, const std::string& title, const std::string& program,
                                     const std::string& parameter)
{
    return WriteDesktopLauncher(folderId, title, program, parameter);
}

int QtPlatform::ListPrintQueues(std::vector<PrintQueue>& queues) { return CupsListQueues(queues); }

int QtPlatform::ListPrintForms(const PrintQueue& queue, std::vector<PrintForm>& forms)
{
    return CupsListForms(queue, forms);
}

bool QtPlatform::EditJobProperties(PrintQueue& queue) { return CupsEditJobProperties(queue); }

int QtPlatform::PrintPage(const PrintQueue& queue, const PrintForm& form, const PrintDocument& document)
{
    return CupsPrintPage(queue, form, document);
}

bool QtPlatform::CreateDesktopFolder(const std::string& folderId, const std::string& title)
{
    return WriteDesktopFolder(folderId, title);
}

// Opens nothing yet, only notes where the panels are. If the directory is missing, an earlier
// library stays in force.
bool QtPlatform::CreateHelp(const std::string& library, const std::string& windowTitle)
{
    if (library.empty() || !QFileInfo(QString::fromStdString(library)).isDir()) return false;
    helpLibrary_ = library;
    helpTitle_ = windowTitle;
    return true;
}

void QtPlatform::DestroyHelp()
{
    delete helpWindow_.data();
    // With no library set, ShowHelpPanel refuses until CreateHelp is called again.
    helpLibrary_.clear();
}

bool QtPlatform::ShowHelpPanel(int panel)
{
    if (helpLibrary_.empty()) return false;
    // Panel 120 is the file 120.html in the library.
    const QString file = QDir(QString::fromStdString(helpLibrary_)).filePath(QString("%1.html").arg(panel));
    if (!QFileInfo::exists(file)) return false;
    // Help asked for from a modal dialog belongs to it, so that it comes up in front and takes input.
    QWidget* modal = QApplication::activeModalWidget();
    // The window is reused as long as its parent is right. Deleting it turns the guarded pointer
    // null, so the next test builds a new one; the same happens after the user has closed it.
    if (helpWindow_ && helpWindow_->parentWidget() != modal) delete helpWindow_.data();
    if (!helpWindow_) {
        helpWindow_ = new QTextBrowser(modal);
        // With a parent, the browser would otherwise be embedded in the dialog instead of standing
        // as a window.
        helpWindow_->setWindowFlag(Qt::Window);
        helpWindow_->setAttribute(Qt::WA_DeleteOnClose);
        helpWindow_->setWindowTitle(QString::fromStdString(helpTitle_));
        helpWindow_->resize(640, 480);
    }
    helpWindow_->setSource(QUrl::fromLocalFile(file));
    helpWindow_->show();
    helpWindow_->raise();
    return true;
}

void QtPlatform::Trace(const std::string& text) { WriteTraceLine(text); }

}  // namespace kvd
