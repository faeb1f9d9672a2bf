/*
 * Runs the dialog that picks pictures and starts or stops a show. While it is open its two lists
 * hold the selection: the choice list offers the found files, the shown list collects those
 * picked, both as display names. On Start the names are turned back into file names and handed to
 * SetUpSlideShow, and the result code tells the caller whether to start or stop the timer.
 */
#include "pages/SlideShowDialog.h"

#include <cctype>
#include <charconv>

#include "common/platform/Platform.h"
#include "pages/SlideShow.h"

namespace kvd {

namespace {

constexpr int kDialogId = 104;
constexpr int kCancel = 2;

bool Listed(DialogContext& dlg, int list, const std::string& text)
{
    for (int i = 0; i < dlg.ListCount(list); ++i)
        if (dlg.ListItemText(list, i) == text) return true;
    return false;
}

void Init(DialogContext& dlg, const std::vector<std::string>& files)
{
    for (const std::string& f : files) dlg.ListInsert(SLIDEDLG_CHOICE, SlideDisplayName(f));
    dlg.SetControlText(SLIDEDLG_COUNT, std::to_string(files.size()));
    dlg.SetControlText(SLIDEDLG_SECONDS, std::to_string(ReadSlideTime()));
    const SlideShowRecord& show = TheSlideShow();
    dlg.SetControlText(SLIDEDLG_START, show.running ? "Stop!" : "Start!");
    // While a show runs its pictures are listed again, so that the dialog reflects the record.
    if (show.running)
        for (const std::string& f : show.files) dlg.ListInsert(SLIDEDLG_SHOWN, SlideDisplayName(f));
}

void Add(DialogContext& dlg)
{
    const int selected = dlg.ListSelected(SLIDEDLG_CHOICE);
    if (selected < 0) return;
    const std::string name = dlg.ListItemText(SLIDEDLG_CHOICE, selected);
    // Names are compared as displayed, so "a.dec" and "A.DEC" count as one picture and the second
    // is not added.
    if (!Listed(dlg, SLIDEDLG_SHOWN, name)) dlg.ListInsert(SLIDEDLG_SHOWN, name);
}

void Remove(DialogContext& dlg)
{
    const int selected = dlg.ListSelected(SLIDEDLG_SHOWN);
    if (selected < 0) return;
    std::vector<std::string> kept;
    for (int i = 0; i < dlg.ListCount(SLIDEDLG_SHOWN); ++i)
        if (i != selected) kept.push_back(dlg.ListItemText(SLIDEDLG_SHOWN, i));
    // The remaining names were copied out first, because clearing discards them all.
    dlg.ListClear(SLIDEDLG_SHOWN);
    for (const std::string& name : kept) dlg.ListInsert(SLIDEDLG_SHOWN, name);
}

void AddAll(DialogContext& dlg)
{
    // Clearing first keeps names already picked from appearing twice.
    dlg.ListClear(SLIDEDLG_SHOWN);
    for (int i = 0; i < dlg.ListCount(SLIDEDLG_CHOICE); ++i)
        dlg.ListInsert(SLIDEDLG_SHOWN, dlg.ListItemText(SLIDEDLG_CHOICE, i));
}

int ShownSeconds(DialogContext& dlg)
{
    const std::string text = dlg.ControlText(SLIDEDLG_SECONDS);
    int seconds = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The whole text must be a number: "10" gives 10, while "", "7s" and "-3" give 1.
    return ec != std::errc() || end != text.data() + text.size() || seconds < 2 ? 1 : seconds;
}

// The file a listed name stands for: the found file of that name, so that a
// picture keeps the spelling it has on disk.
std::string FileOf(const std::vector<std::string>& files, const std::string& name)
{
    // "BILD1" finds "bild1.dec"; when several files share a display name, the first one wins.
    for (const std::string& f : files)
        if (SlideDisplayName(f) == name) return f;
    return name + ".DEC";
}

int Start(DialogContext& dlg, const std::vector<std::string>& files)
{
    const int seconds = ShownSeconds(dlg);
    std::vector<std::string> show;
    for (int i = 0; i < dlg.ListCount(SLIDEDLG_SHOWN); ++i)
        show.push_back(FileOf(files, dlg.ListItemText(SLIDEDLG_SHOWN, i)));
    // An empty list closes the dialog as cancelled, before the stored slide time or the menu check
    // is touched.
    if (!SetUpSlideShow(show, seconds)) return SLIDESHOW_CANCEL;
    WriteSlideTime(seconds);
    Plat().CheckMenuItem(kSlideShowMenuItem, true);
    return SLIDESHOW_START;
}

int StartOrStop(DialogContext& dlg, const std::vector<std::string>& files)
{
    // The record decides, not the button's text. Stopping the timer is left to the caller, once
    // the dialog has returned.
    if (!TheSlideShow().running) return Start(dlg, files);
    Plat().CheckMenuItem(kSlideShowMenuItem, false);
    return SLIDESHOW_STOP;
}

intptr_t Command(DialogContext& dlg, int id, const std::vector<std::string>& files)
{
    switch (id) {
    case SLIDEDLG_ADD: Add(dlg); return 1;
    case SLIDEDLG_REMOVE: Remove(dlg); return 1;
    case SLIDEDLG_ADD_ALL: AddAll(dlg); return 1;
    case SLIDEDLG_REMOVE_ALL: dlg.ListClear(SLIDEDLG_SHOWN); return 1;
    case SLIDEDLG_START: dlg.Dismiss(StartOrStop(dlg, files)); return 1;
    case kCancel: dlg.Dismiss(SLIDESHOW_CANCEL); return 1;
    default: return 0;
    }
}

// A double click on a name moves it like the single arrows.
intptr_t Control(DialogContext& dlg, int id, intptr_t param)
{
    if (param != kListEnter) return 0;
    if (id == SLIDEDLG_CHOICE)
        Add(dlg);
    else if (id == SLIDEDLG_SHOWN)
        Remove(dlg);
    return 1;
}

}  // namespace

std::string SlideDisplayName(const std::string& file)
{
    // Cut at the first dot, so "bild1.v2.dec" becomes "BILD1".
    std::string name = file.substr(0, file.find('.'));
    // toupper is undefined for negative values, so a char above 127 has to pass through unsigned
    // char.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

int RunSlideShowDialog(const std::vector<std::string>& files)
{
    // The list is captured by reference, so it must stay alive and unchanged for as long as the
    // dialog runs.
    DialogProc proc = [&files](DialogContext& dlg, DialogEvent event, int id, intptr_t param) -> intptr_t {
        switch (event) {
        case DLG_INIT: Init(dlg, files); return 1;
        case DLG_COMMAND: return Command(dlg, id, files);
        case DLG_CONTROL: return Control(dlg, id, param);
        case DLG_CLOSE: return 0;
        }
        return 0;
    };
    return Plat().RunDialog(kDialogId, proc);
}

}  // namespace kvd
