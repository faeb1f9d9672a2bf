/*
 * Plays a window system in memory: windows, paints, dialogs and print jobs become records to
 * inspect, and the user's answers come from queues filled beforehand. Post appends to queue_,
 * DispatchOne takes the front message, and Send logs it and calls the procedure registered for its
 * target. Time is the counter nowMs_, which Advance moves without waiting; timers that fall due on
 * the way are posted as WM_TIMER and reach their procedure when the queue is next dispatched.
 * RunMessageLoop joins the two, dispatching messages and advancing time when none wait. A target
 * needs its procedure registered before its window is created, or it misses WM_CREATE.
 */
#include "common/platform/HeadlessPlatform.h"

#include <algorithm>
#include <cstdlib>

#include "common/platform/TraceLog.h"
#include "common/platform/UserProfile.h"

namespace kvd {

HeadlessDialog::HeadlessDialog(int templateId, DialogProc proc) : templateId(templateId), proc_(std::move(proc)) {}

// Reading a control that was never set gives an empty text; ControlValue gives 0 in the same way.
std::string HeadlessDialog::ControlText(int controlId) { return texts_[controlId]; }

void HeadlessDialog::SetControlText(int controlId, const std::string& text) { texts_[controlId] = text; }

int HeadlessDialog::ControlValue(int controlId) { return values_[controlId]; }

void HeadlessDialog::SetControlValue(int controlId, int value) { values_[controlId] = value; }

void HeadlessDialog::EnableControl(int controlId, bool enabled) { enabled_[controlId] = enabled; }

// A control counts as enabled until EnableControl says otherwise.
bool HeadlessDialog::ControlEnabled(int controlId) const
{
    auto it = enabled_.find(controlId);
    return it == enabled_.end() || it->second;
}

// Just marks the dialog; the object stays readable, and a second call overwrites the result.
void HeadlessDialog::Dismiss(int result)
{
    dismissed = true;
    this->result = result;
}

void HeadlessDialog::ListClear(int controlId)
{
    lists_[controlId].clear();
    selected_[controlId] = -1;
    // Pictures are keyed by control and index; left behind, they would show up on new items at the
    // same index.
    std::erase_if(pictures_, [controlId](const auto& item) { return item.first.first == controlId; });
}

void HeadlessDialog::ListInsert(int controlId, const std::string& text) { lists_[controlId].push_back(text); }

int HeadlessDialog::ListCount(int controlId) { return static_cast<int>(lists_[controlId].size()); }

std::string HeadlessDialog::ListItemText(int controlId, int index)
{
    const auto& items = lists_[controlId];
    return index >= 0 && index < static_cast<int>(items.size()) ? items[index] : std::string();
}

int HeadlessDialog::ListSelected(int controlId)
{
    auto it = selected_.find(controlId);
    return it == selected_.end() ? -1 : it->second;
}

void HeadlessDialog::ListSelect(int controlId, int index)
{
    // An index outside the list clears the selection: with 3 items, 3 becomes -1.
    selected_[controlId] = index >= 0 && index < ListCount(controlId) ? index : -1;
}

void HeadlessDialog::ListSetPicture(int controlId, int index, const Rgb24Picture& picture)
{
    // The item must be inserted before its picture, otherwise the picture is dropped.
    if (index >= 0 && index < ListCount(controlId)) pictures_[{controlId, index}] = picture;
}

// Without a range from ShowListItems the whole list is in sight. A stored range is clipped to the
// items: 8 to 12 in a list of 10 gives 8 to 9. An empty list gives 0 to -1 and false.
bool HeadlessDialog::ListInSight(int controlId, int& first, int& last)
{
    const int count = ListCount(controlId);
    auto it = inSight_.find(controlId);
    first = it == inSight_.end() ? 0 : std::max(0, it->second.first);
    last = it == inSight_.end() ? count - 1 : std::min(count - 1, it->second.second);
    return first <= last;
}

const Rgb24Picture* HeadlessDialog::ListPicture(int controlId, int index) const
{
    auto it = pictures_.find({controlId, index});
    return it == pictures_.end() ? nullptr : &it->second;
}

void HeadlessDialog::ShowListItems(int controlId, int first, int last)
{
    // Stored before the notice, so that a procedure calling ListInSight from it gets the new
    // range.
    inSight_[controlId] = {first, last};
    Change(controlId, kListScrolled);
}

void HeadlessDialog::SetPosition(int x, int y)
{
    this->x = x;
    this->y = y;
}

// Counts bytes, so a character of two bytes in UTF-8 is two cells wide.
int HeadlessDialog::TextWidth(int, const std::string& text) { return static_cast<int>(text.size()) * kTextCellWidth; }

void HeadlessDialog::Press(int buttonId)
{
    if (dismissed || !ControlEnabled(buttonId)) return;
    // A procedure that returns false leaves the button to the default, which ends the dialog with
    // the button's id as result.
    if (!proc_(*this, DLG_COMMAND, buttonId, 0)) Dismiss(buttonId);
}

void HeadlessDialog::Close()
{
    if (dismissed) return;
    // The answer is not looked at: the dialog ends either way, and the result stays as it was
    // unless the procedure calls Dismiss.
    proc_(*this, DLG_CLOSE, 0, 0);
    dismissed = true;
}

void HeadlessDialog::Change(int controlId, intptr_t param)
{
    if (!dismissed) proc_(*this, DLG_CONTROL, controlId, param);
}

HeadlessPlatform::HeadlessPlatform() : profilePath(DefaultUserProfilePath()) {}

bool HeadlessPlatform::CreateWindow(const WindowSpec& spec)
{
    // failWindow lets a caller provoke a failed creation; a target that already has a window is
    // refused too.
    if (spec.target == failWindow || windows.count(spec.target)) return false;
    if (spec.parent != TGT_NONE && !windows.count(spec.parent)) return false;
    // Entered before WM_CREATE is sent, so the procedure can already query or resize its window.
    // Without a registered procedure Send returns 0 and the creation succeeds.
    windows[spec.target] = spec;
    windowsCreated.push_back(spec.target);
    // A window procedure refuses its creation by answering its create message.
    if (Send(spec.target, WM_CREATE, 0, 0) == 0) return true;
    // A refused window gets no WM_DESTROY, and its entry in windowsCreated remains as a record of
    // the attempt.
    windows.erase(spec.target);
    return false;
}

void HeadlessPlatform::DestroyWindow(int target)
{
    // Children go with their parent, as with any window system.
    std::vector<int> children;
    // The ids are collected first, because each recursive call erases from the map being walked
    // here.
    for (const auto& [id, spec] : windows)
        if (spec.parent == target) children.push_back(id);
    for (int child : children) DestroyWindow(child);
    // The window is still in the map while its procedure handles WM_DESTROY, and its children are
    // already gone.
    if (windows.count(target)) Send(target, WM_DESTROY, 0, 0);
    windows.erase(target);
}

bool HeadlessPlatform::WindowExists(int target) const { return windows.count(target) != 0; }

void HeadlessPlatform::SetWindowPos(int target, int x, int y, int w, int h)
{
    auto it = windows.find(target);
    if (it == windows.end()) return;
    // A mere move sends no WM_SIZE; the comparison has to come before the new size is stored.
    const bool resized = it->second.w != w || it->second.h != h;
    it->second.x = x;
    it->second.y = y;
    it->second.w = w;
    it->second.h = h;
    // Width in the low 16 bits, height in the next 16: 960 × 672 gives 960 + 672 * 65536 =
    // 44041152.
    if (resized) Send(target, WM_SIZE, 0, (w & 0xFFFF) | (static_cast<intptr_t>(h & 0xFFFF) << 16));
}

bool HeadlessPlatform::WindowRect(int target, int& x, int& y, int& w, int& h)
{
    auto it = windows.find(target);
    if (it == windows.end()) return false;
    x = it->second.x;
    y = it->second.y;
    w = it->second.w;
    h = it->second.h;
    return true;
}

void HeadlessPlatform::ShowFrame(int target, int x, int y, int w, int h, bool maximised)
{
    if (!windows.count(target)) return;
    // Keeps the rectangle asked for even when maximised, while the window itself then takes the
    // screen size.
    frame = {x, y, w, h, maximised, true};
    if (maximised)
        SetWindowPos(target, 0, 0, screenWidth, screenHeight);
    else
        SetWindowPos(target, x, y, w, h);
}

void HeadlessPlatform::InvalidateWindow(int target) { ++invalidated[target]; }

void HeadlessPlatform::ComboClear(int target) { combos[target] = ComboState{}; }

void HeadlessPlatform::ComboInsert(int target, const std::string& text) { combos[target].items.push_back(text); }

void HeadlessPlatform::ComboSelect(int target, int index)
{
    ComboState& c = combos[target];
    // An invalid index clears the selection but leaves the text of the entry field alone.
    c.selected = index >= 0 && index < static_cast<int>(c.items.size()) ? index : -1;
    if (c.selected >= 0) c.text = c.items[static_cast<size_t>(c.selected)];
}

int HeadlessPlatform::ComboSelected(int target) { return combos[target].selected; }

std::string HeadlessPlatform::ComboItemText(int target, int index)
{
    const ComboState& c = combos[target];
    return index >= 0 && index < static_cast<int>(c.items.size()) ? c.items[static_cast<size_t>(index)] : std::string();
}

void HeadlessPlatform::ComboSetText(int target, const std::string& text) { combos[target].text = text; }

void HeadlessPlatform::SetFocus(int target) { focus = target; }

void HeadlessPlatform::CaptureMouse(int target, bool on)
{
    if (on)
        capture = target;
    else if (capture == target)
        capture = TGT_NONE;
}

void HeadlessPlatform::FontCell(int& averageWidth, int& emHeight)
{
    averageWidth = fontAverageWidth;
    emHeight = fontEmHeight;
}

void HeadlessPlatform::PaintFill(int target, int x, int y, int w, int h, uint32_t rgb)
{
    // Nothing is drawn; the paint calls append to one list, which so keeps their order across
    // targets.
    paints.push_back({target, "fill", x, y, w, h, rgb, ""});
}

void HeadlessPlatform::PaintOutline(int target, int x, int y, int w, int h, uint32_t rgb)
{
    paints.push_back({target, "outline", x, y, w, h, rgb, ""});
}

void HeadlessPlatform::PaintText(int target, int x, int y, const std::string& text, uint32_t rgb)
{
    paints.push_back({target, "text", x, y, 0, 0, rgb, text});
}

bool HeadlessPlatform::SetPaintFont(int, const std::string& font)
{
    // Takes the leading number as the size, so "10.Name" gives 10. Without a positive number or a
    // dot the font is refused and the previous size stays in force.
    const int points = std::atoi(font.c_str());
    if (points <= 0 || font.find('.') == std::string::npos) return false;
    paintFontPoints = points;
    return true;
}

// A fixed-pitch font: each character is 6/10 of the font's size wide.
void HeadlessPlatform::TextExtent(int, const std::string& text, int& width, int& height)
{
    // Multiplied before dividing, as 6 / 10 alone would be 0 in integers: 5 characters at size 8
    // give 240 / 10 = 24.
    width = static_cast<int>(text.size()) * paintFontPoints * 6 / 10;
    height = paintFontPoints;
}

void HeadlessPlatform::PaintPicture(int target, int x, int y, int w, int h, int pictureId)
{
    paints.push_back({target, "picture", x, y, w, h, 0, std::to_string(pictureId)});
}

void HeadlessPlatform::PaintPixels(int target, const uint8_t*, int w, int h, double pelRatio)
{
    // The pels themselves are not kept. The ratio is noted as text when it is not 1, for example
    // "1.500000".
    paints.push_back({target, "pixels", 0, 0, w, h, 0, pelRatio == 1 ? "" : std::to_string(pelRatio)});
}

void HeadlessPlatform::RegisterTarget(int target, WindowProc proc) { targets_[target] = std::move(proc); }

// Messages already queued for the target stay there; Send then logs them and returns 0.
void HeadlessPlatform::UnregisterTarget(int target) { targets_.erase(target); }

void HeadlessPlatform::Post(int target, uint32_t msg, intptr_t p1, intptr_t p2)
{
    queue_.push_back({target, msg, p1, p2});
}

intptr_t HeadlessPlatform::Send(int target, uint32_t msg, intptr_t p1, intptr_t p2)
{
    Message m{target, msg, p1, p2};
    // Logged before the call, so a message sent from inside a procedure follows the one that
    // caused it, and messages without a receiver appear too.
    dispatched.push_back(m);
    auto it = targets_.find(target);
    return it == targets_.end() ? 0 : it->second(m);
}

bool HeadlessPlatform::DispatchOne()
{
    if (queue_.empty()) return false;
    // Copied and removed before the call, because the procedure may post or pump messages itself.
    Message m = queue_.front();
    queue_.pop_front();
    // Quit reaches no procedure; it sets the flag that RunMessageLoop tests.
    if (m.msg == WM_QUIT) {
        quitRequested_ = true;
        return true;
    }
    Send(m.target, m.msg, m.p1, m.p2);
    return true;
}

void HeadlessPlatform::PumpMessages()
{
    // Only what waits now; messages posted while pumping wait for the next turn.
    for (size_t n = queue_.size(); n > 0 && !queue_.empty(); --n) {
        // Quit is left at the front of the queue, so that the surrounding message loop finds it
        // and ends.
        if (queue_.front().msg == WM_QUIT) return;
        DispatchOne();
    }
}

void HeadlessPlatform::PostQuit()
{
    ++quitRequests_;
    // Quit queues behind the waiting messages, which are therefore still dispatched first.
    Post(TGT_NONE, WM_QUIT, 0, 0);
}

// Finds the earliest due time over all targets; with no timer it returns false and leaves due
// untouched.
bool HeadlessPlatform::NextTimerDue(int64_t& due) const
{
    bool any = false;
    for (const auto& [key, timer] : timers_) {
        if (!any || timer.due < due) due = timer.due;
        any = true;
    }
    return any;
}

// Mode 2 polls on every turn and mode 1 when no message waited, so both need a poll function.
// Other modes block: they jump to the next timer and never poll.
void HeadlessPlatform::RunMessageLoop(int loopMode, void (*poll)())
{
    quitRequested_ = false;
    // The limit is in simulated time, measured from the start of this loop.
    const int64_t limit = nowMs_ + loopLimitMs;
    while (!quitRequested_) {
        if (nowMs_ > limit) {
            Trace("headless message loop: time limit reached, leaving");
            break;
        }
        bool hadMessage = !queue_.empty();
        if (hadMessage) DispatchOne();
        if (quitRequested_) break;
        if (loopMode == 1 || loopMode == 2) {
            if (loopMode == 2 || !hadMessage) poll();
            // An idle turn moves the clock, otherwise no timer would ever fall due in a polling
            // loop.
            if (!hadMessage) Advance(idleStepMs);
            continue;
        }
        if (hadMessage) continue;
        // A blocking get: time passes until the next timer is due.
        int64_t due = 0;
        if (!NextTimerDue(due)) {
            Trace("headless message loop: nothing can arrive, leaving");
            break;
        }
        // At 100 with a timer due at 250 this advances by 150. A timer due already gets
        // Advance(0), which still posts it.
        Advance(due > nowMs_ ? due - nowMs_ : 0);
    }
    // Cleared again, so that a quit taken by a nested loop does not end the loop around it.
    quitRequested_ = false;
}

void HeadlessPlatform::StartTimer(int target, int id, int periodMs)
{
    // Starting a running timer again replaces it and counts the full period from now.
    timers_[{target, id}] = Timer{periodMs, nowMs_ + periodMs};
}

// A WM_TIMER already in the queue is still delivered.
void HeadlessPlatform::StopTimer(int target, int id) { timers_.erase({target, id}); }

bool HeadlessPlatform::TimerRunning(int target, int id) const { return timers_.count({target, id}) != 0; }

void HeadlessPlatform::WatchReadable(int fd, std::function<void()> onReadable)
{
    readable_[fd] = std::move(onReadable);
}

void HeadlessPlatform::UnwatchReadable(int fd) { readable_.erase(fd); }

void HeadlessPlatform::NotifyReadable(int fd)
{
    // A copy: the watch may end itself.
    auto it = readable_.find(fd);
    if (it == readable_.end()) return;
    const std::function<void()> onReadable = it->second;
    onReadable();
}

// Goes from one due time to the next, so MonotonicMs would read the exact due time at each post.
// With a period of 100, Advance(250) from 0 falls due at 100 and 200 and leaves the timer at 300,
// but posts one message, since nothing is dispatched in between.
void HeadlessPlatform::Advance(int64_t ms)
{
    int64_t end = nowMs_ + ms;
    for (;;) {
        int64_t due = 0;
        // A timer due exactly at the end still fires.
        if (!NextTimerDue(due) || due > end) break;
        nowMs_ = due;
        for (auto& [key, timer] : timers_) {
            if (timer.due != due) continue;
            // A timer that is still waiting in the queue is not posted twice.
            bool queued = false;
            for (const Message& m : queue_) queued |= m.target == key.first && m.msg == WM_TIMER && m.p1 == key.second;
            if (!queued) Post(key.first, WM_TIMER, key.second, 0);
            // At least 1 ms further, since a period of 0 would keep this loop at the same time for
            // ever.
            timer.due += timer.periodMs > 0 ? timer.periodMs : 1;
        }
    }
    nowMs_ = end;
}

void HeadlessPlatform::EnableMenuItem(int id, bool enabled) { menu[id].enabled = enabled; }

void HeadlessPlatform::CheckMenuItem(int id, bool checked) { menu[id].checked = checked; }

void HeadlessPlatform::SetMenuItemText(int id, const std::string& text) { menu[id].text = text; }

void HeadlessPlatform::RebuildDialMenu(const std::vector<std::string>& accessNames) { dialMenu = accessNames; }

int HeadlessPlatform::MessageBox(const std::string& title, const std::string& text, int style)
{
    messageBoxes.push_back({title, text, style});
    // With no answer prepared the box is answered with OK.
    if (messageBoxAnswers.empty()) return MBID_OK;
    int answer = messageBoxAnswers.front();
    messageBoxAnswers.pop_front();
    return answer;
}

int HeadlessPlatform::RunDialog(int templateId, DialogProc proc)
{
    dialogsRun.push_back(templateId);
    HeadlessDialog dialog(templateId, proc);
    proc(dialog, DLG_INIT, 0, 0);
    auto& scripts = dialogScripts[templateId];
    // A dialog dismissed during DLG_INIT leaves its script in the queue for the next run.
    if (!dialog.dismissed && !scripts.empty()) {
        // Taken off the queue before it runs, so that a dialog of the same template opened by the
        // script gets the next one.
        DialogScript script = std::move(scripts.front());
        scripts.pop_front();
        script(dialog);
    }
    // A dialog that nobody dismissed returns 0 instead of waiting.
    return dialog.dismissed ? dialog.result : 0;
}

bool HeadlessPlatform::FileDialog(const FileDialogRequest& request, std::string& chosen)
{
    fileDialogs.push_back(request);
    if (fileDialogAnswers.empty()) return false;
    chosen = fileDialogAnswers.front();
    fileDialogAnswers.pop_front();
    // An empty answer plays a cancelled dialog; the request is recorded in either case.
    return !chosen.empty();
}

int HeadlessPlatform::OpenModelessDialog(int templateId, DialogProc proc)
{
    modelessOpened.push_back(templateId);
    // The handle is taken before DLG_INIT, so a dialog opened from that procedure gets a number of
    // its own.
    int handle = nextModeless_++;
    auto dialog = std::make_unique<HeadlessDialog>(templateId, proc);
    proc(*dialog, DLG_INIT, 0, 0);
    // Entered after DLG_INIT, so the procedure cannot yet close the dialog by its handle.
    modeless[handle] = std::move(dialog);
    return handle;
}

void HeadlessPlatform::CloseModelessDialog(int handle)
{
    auto it = modeless.find(handle);
    if (it == modeless.end()) return;
    // Kept rather than destroyed, so its final state stays readable and pointers to it stay valid;
    // the procedure is not told.
    closedModeless.push_back(std::move(it->second));
    modeless.erase(it);
}

void HeadlessPlatform::SetClipboard(const std::string& text, const Rgb24Picture* picture)
{
    clipboardText = text;
    // A null picture empties the clipboard's picture, so none is left over from an earlier call.
    clipboardPicture = picture ? *picture : Rgb24Picture{};
}

void HeadlessPlatform::SetPointer(int shape) { pointer = shape; }

void HeadlessPlatform::Alarm() { ++alarms; }

void HeadlessPlatform::Sleep(int ms)
{
    // Returns at once in real time; timers that fall due are queued, not run.
    if (ms > 0) Advance(ms);
}

int64_t HeadlessPlatform::MonotonicMs() const { return nowMs_; }

// Whole seconds: 1999 ms of simulated time add 1.
int64_t HeadlessPlatform::WallClockSeconds() const { return wallClockSeconds + nowMs_ / 1000; }

double HeadlessPlatform::DevicePixelRatio(int) const { return devicePixelRatio; }

int HeadlessPlatform::ScreenWidth() const { return screenWidth; }

int HeadlessPlatform::ScreenHeight() const { return screenHeight; }

std::string HeadlessPlatform::ProfileQuery(const std::string& app, const std::string& key, const std::string& def)
{
    return UserProfileQuery(profilePath, app, key, def);
}

bool HeadlessPlatform::ProfileWrite(const std::string& app, const std::string& key, const std::string& value)
{
    return UserProfileWrite(profilePath, app, key, value);
}

bool HeadlessPlatform::CreateDesktopObject(const std::string& folderId, const std::string& title,
                                           const std::string& program, const std::string& parameter)
{
    // Just recorded; no launcher is written to the user's folders.
    desktopObjects.push_back({folderId, title, program, parameter});
    return true;
}

bool HeadlessPlatform::CreateDesktopFolder(const std::string& folderId, const std::string& title)
{
    desktopFolders.emplace_back(folderId, title);
    return true;
}

int HeadlessPlatform::ListPrintQueues(std::vector<PrintQueue>& queues)
{
    queues = printQueues;
    // A set error status wins over an empty list, and the queues are handed out even then.
    if (printStatus != PRINT_OK) return printStatus;
    return queues.empty() ? PRINT_NO_QUEUE : PRINT_OK;
}

int HeadlessPlatform::ListPrintForms(const PrintQueue&, std::vector<PrintForm>& forms)
{
    forms = printForms;
    return PRINT_OK;
}

bool HeadlessPlatform::EditJobProperties(PrintQueue& queue)
{
    // The callback stands for the user changing the settings; without one the call reports false
    // and the queue is unchanged.
    if (!editJobProperties) return false;
    editJobProperties(queue);
    return true;
}

int HeadlessPlatform::PrintPage(const PrintQueue& queue, const PrintForm& form, const PrintDocument& document)
{
    // A simulated failure leaves no entry in printed.
    if (printPageStatus != PRINT_OK) return printPageStatus;
    PrintedPage page{queue.name, form.name, document, document.picture ? *document.picture : Rgb24Picture{}};
    // The picture has been copied into the record; the caller's pointer is dropped because it may
    // not outlive the call.
    page.document.picture = nullptr;
    printed.push_back(std::move(page));
    return PRINT_OK;
}

bool HeadlessPlatform::CreateHelp(const std::string& library, const std::string&)
{
    helpLibrary = library;
    // Follows helpAvailable, so a caller can play a system without help; the library name is
    // recorded either way.
    helpCreated = helpAvailable;
    return helpCreated;
}

void HeadlessPlatform::DestroyHelp() { helpCreated = false; }

bool HeadlessPlatform::ShowHelpPanel(int panel)
{
    // Recorded whether or not help was created.
    helpPanels.push_back(panel);
    return true;
}

void HeadlessPlatform::Trace(const std::string& text)
{
    traces.push_back(text);
    WriteTraceLine(text);
}

}  // namespace kvd
