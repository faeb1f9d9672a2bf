/*
 * Lets the user list, change, add, delete and link the entries of the page directory. No copy of
 * the directory is kept between events: an operation on a selected entry reads it afresh, finds
 * the entry by its listed name and changes it there. Command serves the buttons and Control the
 * list. After a change the list or the link text is filled again from the directory.
 */
#include "pages/DirectoryDialog.h"

#include <string>

#include "common/platform/Platform.h"
#include "pages/PageDirectory.h"
#include "pages/PageEntryDialog.h"
#include "settings/SystemSettings.h"

namespace kvd {

namespace {

constexpr int kDialogId = 167;
constexpr int kNoEntries = 117, kNoMemory = 116, kReadFailed = 114, kWriteFailed = 115;
constexpr int kLinkReadFailed = 123, kNameExists = 124;
constexpr int kLinkTitle = 26, kLinkButton = 56;
constexpr const char* kNotLinked = "Nicht verknüpft.";

// The directory for an operation on the selected entry; false after the message.
bool ReadSelected(DialogContext& dlg, DirectoryBytes& bytes, int& index, int readFailedMessage)
{
    const int read = ReadDirectory(bytes);
    if (read != DIR_OK) {
        DirectoryMessage(read == DIR_NO_MEMORY ? kNoMemory : readFailedMessage);
        return false;
    }
    const int selected = dlg.ListSelected(DIRDLG_LIST);
    // Without a selection, or when the name is no longer in the directory, the result is false
    // with no message.
    if (selected < 0) return false;
    // Looked up by name, since the list position need not match the entry's index.
    index = FindPageEntry(bytes, dlg.ListItemText(DIRDLG_LIST, selected));
    return index >= 0;
}

void ShowLink(DialogContext& dlg)
{
    DirectoryBytes bytes;
    ReadDirectory(bytes);
    const int selected = dlg.ListSelected(DIRDLG_LIST);
    // -1 stands for no entry, which is shown as not linked.
    const int index = selected < 0 ? -1 : FindPageEntry(bytes, dlg.ListItemText(DIRDLG_LIST, selected));
    const std::string link = index < 0 ? "" : PageEntryAt(bytes, size_t(index)).link;
    dlg.SetControlText(DIRDLG_LINK_TEXT, link.empty() ? kNotLinked : link);
}

// ShowLink comes last because it reads the selection made here. After a refill the first entry is
// selected, whichever was selected before.
void ListNames(DialogContext& dlg, const DirectoryBytes& bytes)
{
    dlg.ListClear(DIRDLG_LIST);
    for (const std::string& name : PageEntryNames(bytes)) dlg.ListInsert(DIRDLG_LIST, name);
    if (PageEntryCount(bytes) > 0) dlg.ListSelect(DIRDLG_LIST, 0);
    ShowLink(dlg);
}

// Lists the directory on opening; false (after the message) closes the dialog.
bool OpenList(DialogContext& dlg)
{
    DirectoryBytes bytes;
    const int read = ReadDirectory(bytes);
    if (read != DIR_OK) {
        DirectoryMessage(read == DIR_NO_MEMORY ? kNoMemory : kReadFailed);
        return false;
    }
    // Checked on opening only: deleting the last entry later leaves the dialog open with an empty
    // list.
    if (PageEntryCount(bytes) == 0) {
        DirectoryMessage(kNoEntries);
        return false;
    }
    ListNames(dlg, bytes);
    return true;
}

void Refill(DialogContext& dlg)
{
    DirectoryBytes bytes;
    ReadDirectory(bytes);
    ListNames(dlg, bytes);
}

void WriteBack(const DirectoryBytes& bytes)
{
    // A failure is only reported; callers carry on and show what the directory then holds.
    if (!WriteDirectory(bytes)) DirectoryMessage(kWriteFailed);
}

void ChangeEntry(DialogContext& dlg)
{
    DirectoryBytes bytes;
    int index = -1;
    if (!ReadSelected(dlg, bytes, index, kReadFailed)) return;
    PageEntry entry = PageEntryAt(bytes, size_t(index));
    entry.title = kTitleChange;
    if (!RunPageEntryDialog(entry)) return;
    // The change goes into a copy, so that the name check below searches the directory as it was.
    // The new name is read back from the copy and thus compared in its stored form.
    DirectoryBytes changed = bytes;
    StorePageEntry(changed, size_t(index), entry);
    const int same = FindPageEntry(bytes, PageEntryAt(changed, size_t(index)).name);
    // Finding the entry itself is no clash. If entry 2 takes the name of entry 5, same is 5 and
    // nothing is written; if it keeps its name, same is 2.
    if (same >= 0 && same != index) {
        DirectoryMessage(kNameExists);
        return;
    }
    WriteBack(changed);
    Refill(dlg);
}

void NewEntry(DialogContext& dlg)
{
    PageEntry entry;
    entry.title = kTitleNew;
    // A cancelled dialog adds nothing, and the list is refilled only after a successful addition.
    if (RunPageEntryDialog(entry) && AddPageEntry(entry)) Refill(dlg);
}

void DeleteEntry(DialogContext& dlg)
{
    DirectoryBytes bytes;
    int index = -1;
    // The order matters: index is valid only once ReadSelected has returned true.
    if (ReadSelected(dlg, bytes, index, kReadFailed) && DeletePageEntry(index)) Refill(dlg);
}

// All files of the macro directory: the mask's extension widened to ".*".
std::string LinkMask()
{
    const std::string& mask = Sys().fileMasks[MASK_MAKRO];
    const size_t slash = mask.rfind('/');
    const size_t dot = mask.find('.', slash == std::string::npos ? 0 : slash);
    return dot == std::string::npos ? mask + ".*" : mask.substr(0, dot) + ".*";
}

void LinkEntry(DialogContext& dlg)
{
    DirectoryBytes bytes;
    int index = -1;
    if (!ReadSelected(dlg, bytes, index, kLinkReadFailed)) return;
    std::string mask = LinkMask();
    std::string chosen;
    const PageDirectoryHooks& hooks = DirectoryHooks();
    // Any result but 1 stores an empty link, so leaving the file dialog without a choice unlinks
    // the entry.
    if (hooks.fileDialog(kLinkTitle, kLinkButton, mask, chosen) != 1) chosen.clear();
    PageEntry entry = PageEntryAt(bytes, size_t(index));
    entry.link = chosen;
    // The name stays the same, so no duplicate check is needed, and refreshing the link text alone
    // keeps the selection.
    StorePageEntry(bytes, size_t(index), entry);
    WriteBack(bytes);
    ShowLink(dlg);
}

intptr_t Command(DialogContext& dlg, int id)
{
    switch (id) {
    case DIRDLG_LINK: LinkEntry(dlg); return 1;
    case DIRDLG_DELETE: DeleteEntry(dlg); return 1;
    case DIRDLG_CHANGE: ChangeEntry(dlg); return 1;
    case DIRDLG_NEW: NewEntry(dlg); return 1;
    default: return 0;
    }
}

intptr_t Control(DialogContext& dlg, int id, intptr_t param)
{
    if (id != DIRDLG_LIST) return 0;
    // Enter on an entry opens it for changing; other list events, such as a new selection, just
    // update the link text.
    if (param == kListEnter)
        ChangeEntry(dlg);
    else
        ShowLink(dlg);
    return 1;
}

}  // namespace

void RunDirectoryDialog()
{
    DialogProc proc = [](DialogContext& dlg, DialogEvent event, int id, intptr_t param) -> intptr_t {
        switch (event) {
        case DLG_INIT:
            if (!OpenList(dlg)) dlg.Dismiss(0);
            return 1;
        case DLG_COMMAND: return Command(dlg, id);
        case DLG_CONTROL: return Control(dlg, id, param);
        case DLG_CLOSE: return 0;
        }
        return 0;
    };
    Plat().RunDialog(kDialogId, proc);
}

void EditDirectory()
{
    RunDirectoryDialog();
    // Runs after the dialog returns, whether or not anything was changed.
    RefillDirectoryCombobox();
}

}  // namespace kvd
