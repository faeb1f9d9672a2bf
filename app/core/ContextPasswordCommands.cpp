#include "app/core/ContextPasswordCommands.h"

#include <cstring>
#include <string>
#include <vector>

#include "common/platform/Platform.h"
#include "common/text/Latin1Text.h"
#include "decoder/DecoderScreen.h"
#include "decoder/render/ScreenText.h"
#include "line/LineHooks.h"
#include "line/LinePort.h"
#include "line/SendCode.h"
#include "pages/PageEntryDialog.h"
#include "resources/HelpTable.h"
#include "settings/AccessPages.h"
#include "settings/ContextPasswords.h"
#include "settings/ZugangRecord.h"

namespace kvd {

namespace {

constexpr int kOk = 1;
constexpr size_t kNotebookTextMax = 29;
constexpr size_t kNewNameMax = 20, kRenameMax = 22;
constexpr const char* kUnstorable =
    "Dieses Passwort enthält ein Zeichen, das sich nicht speichern lässt.\nBitte wählen Sie ein anderes.";

struct PageContext {
    std::string provider, page;  // ISO 8859-1, as the page shows them
};

PageContext ContextOfPage()
{
    // The provider is taken from the whole top row and the page number from the whole last row, so
    // both follow the current page format.
    PageContext c;
    c.provider = NameFromHeader(ScreenText(TextRect{0, 0, LastColumn(), 0}, 0));
    c.page = NumberFromLastRow(ScreenText(TextRect{0, LastRow(), LastColumn(), LastRow()}, 0), true);
    return c;
}

// A password goes out as keys, but no byte of it reaches a trace or a macro being recorded.
void SendStoredPassword(std::string_view text)
{
    // Only recordCode is replaced; the other hooks stay active during the send. The saved hooks
    // and sendingSecret must be put back on every path, so an early return added in between would
    // leave recording switched off.
    const LineHooks kept = Hooks();
    LineHooks quiet = kept;
    quiet.recordCode = [](int) {};
    SetLineHooks(quiet);
    Line().sendingSecret = true;
    SendCommandText(text, text.size());
    Line().sendingSecret = false;
    SetLineHooks(kept);
}

// "Neues Password festlegen...": the page's place gets a new entry.
void SetUpPassword(const PageContext& c, int row, int column)
{
    DialogProc proc = [&](DialogContext& dlg, DialogEvent event, int id, intptr_t) -> intptr_t {
        if (event != DLG_COMMAND || id != kOk) return 0;
        const std::string text = dlg.ControlText(SETPSW_PASSWORD);
        const int free = FirstFreeContextPassword();
        // With no password or no free entry nothing is stored.
        if (text.empty() || free < 0) return 0;
        if (!ContextPasswordStorable(text)) {
            Plat().MessageBox("Neues Password festlegen...", kUnstorable, MB_OK);
            return 1;
        }
        // Refers to the live table, not to a copy. The entry is blanked first so that nothing of
        // an earlier one remains; autoSend is not set below and keeps its blank value.
        KontextPsw& e = KontextPasswords()[free];
        e = KontextPsw{};
        const std::string name = dlg.ControlText(SETPSW_NAME);
        // An entry needs a name, as an empty one would mark it as free again; hence the automatic
        // name when the user gives none.
        SetField(e.name, name.empty() ? AutomaticContextPswName(free) : name);
        SetField(e.password, text);
        e.row = static_cast<uint16_t>(row);
        e.column = static_cast<uint16_t>(column);
        // Provider and page are already ISO 8859-1 here and go in unconverted, unlike the
        // notebook's texts in StoreEntry.
        SetField(e.provider, c.provider);
        SetField(e.page, c.page);
        SaveContextPasswords();
        return 0;
    };
    Plat().RunDialog(kDlgSetContextPassword, proc);
}

struct ContextNotebook {
    std::vector<KontextPsw> work;  // the table as edited
    // Skips free entries: with names "A", "" and "B" in work, tabs holds 0 and 2, so tab 1 shows
    // entry 2.
    std::vector<int> tabs;         // entry index of each tab
    int shown = -1;                // tab shown
    // Set while the code itself fills controls, so that the events this causes are not taken for
    // user input.
    bool quiet = false;
};

void ShowTabs(DialogContext& dlg, ContextNotebook& nb)
{
    nb.quiet = true;
    nb.tabs.clear();
    dlg.ListClear(CNB_TABS);
    for (size_t n = 0; n < nb.work.size(); ++n)
        if (!FieldText(nb.work[n].name).empty()) {
            nb.tabs.push_back(static_cast<int>(n));
            dlg.ListInsert(CNB_TABS, std::string(FieldText(nb.work[n].name)));
        }
    // Keeps the shown tab in range after the list has shrunk. If tab 2 of three was shown and two
    // remain, it becomes 1; if none remain, it becomes -1 and ShownEntry gives nullptr.
    if (nb.shown >= static_cast<int>(nb.tabs.size())) nb.shown = static_cast<int>(nb.tabs.size()) - 1;
    if (nb.shown < 0 && !nb.tabs.empty()) nb.shown = 0;
    dlg.ListSelect(CNB_TABS, nb.shown);
    nb.quiet = false;
}

// The pointer leads into nb.work and follows the tab shown at the time of the call; nullptr means
// that no tab is shown.
KontextPsw* ShownEntry(ContextNotebook& nb)
{
    return nb.shown >= 0 && nb.shown < static_cast<int>(nb.tabs.size()) ? &nb.work[nb.tabs[nb.shown]] : nullptr;
}

void ShowEntry(DialogContext& dlg, ContextNotebook& nb)
{
    const KontextPsw* e = ShownEntry(nb);
    const KontextPsw empty{};
    // Without a shown tab the fields are filled from a blank entry and disabled below, so nothing
    // of the previous entry stays visible.
    if (!e) e = &empty;
    nb.quiet = true;
    dlg.SetControlText(CNB_PASSWORD, CutToCharacters(std::string(FieldText(e->password)), kNotebookTextMax));
    dlg.SetControlValue(CNB_AUTO, e->autoSend);
    dlg.SetControlValue(CNB_ROW, e->row);
    dlg.SetControlValue(CNB_COLUMN, e->column);
    dlg.SetControlText(CNB_PROVIDER, Utf8FromLatin1(std::string(FieldText(e->provider))));
    dlg.SetControlText(CNB_PAGE, Utf8FromLatin1(std::string(FieldText(e->page))));
    for (int id : {CNB_PASSWORD, CNB_AUTO, CNB_ROW, CNB_COLUMN, CNB_PROVIDER, CNB_PAGE, CNB_DELETE, CNB_RENAME})
        dlg.EnableControl(id, ShownEntry(nb) != nullptr);
    nb.quiet = false;
}

std::string NotebookText(DialogContext& dlg, int id) { return CutToCharacters(dlg.ControlText(id), kNotebookTextMax); }

// A password that could not be read back keeps the one stored before.
void StoreEntry(DialogContext& dlg, ContextNotebook& nb)
{
    // A change in one control writes the whole entry, so switching tabs needs no separate store.
    KontextPsw* e = ShownEntry(nb);
    if (nb.quiet || !e) return;
    const std::string password = NotebookText(dlg, CNB_PASSWORD);
    if (ContextPasswordStorable(password)) SetField(e->password, password);
    e->autoSend = dlg.ControlValue(CNB_AUTO) ? 1 : 0;
    e->row = static_cast<uint16_t>(dlg.ControlValue(CNB_ROW));
    e->column = static_cast<uint16_t>(dlg.ControlValue(CNB_COLUMN));
    // Converted back because MatchContextPassword is given the page's provider and number in ISO
    // 8859-1.
    SetField(e->provider, Latin1FromUtf8(NotebookText(dlg, CNB_PROVIDER)));
    SetField(e->page, Latin1FromUtf8(NotebookText(dlg, CNB_PAGE)));
}

// An empty name never matches, although free entries have one; otherwise NewEntry would report a
// blank name as already in use. Returns -1 when nothing is found.
int FindEntry(const ContextNotebook& nb, std::string_view name)
{
    for (size_t n = 0; n < nb.work.size(); ++n)
        if (!name.empty() && FieldText(nb.work[n].name) == name) return static_cast<int>(n);
    return -1;
}

// The first entry without a tab becomes the new one.
void NewEntry(DialogContext& dlg, ContextNotebook& nb)
{
    // Stays -1 until an entry has really been filled; OK with an empty name or a full table also
    // ends without one.
    int made = -1;
    DialogProc proc = [&](DialogContext& d, DialogEvent event, int id, intptr_t) -> intptr_t {
        if (event == DLG_INIT) {
            // The default settings take position 0, so the tabs follow from position 1.
            d.ListInsert(NEWPSW_TEMPLATE, "Grundeinstellung");
            for (int n : nb.tabs) d.ListInsert(NEWPSW_TEMPLATE, std::string(FieldText(nb.work[n].name)));
            d.ListSelect(NEWPSW_TEMPLATE, 0);
            return 1;
        }
        if (event != DLG_COMMAND || id != kOk) return 0;
        const std::string name = CutToCharacters(d.ControlText(NEWPSW_NAME), kNewNameMax);
        if (FindEntry(nb, name) >= 0) {
            Plat().MessageBox("Neues Kontextpasswort", "Passwort : " + name + " \n ist schon eingerichtet !!", MB_OK);
            return 1;
        }
        int free = -1;
        for (size_t n = 0; n < nb.work.size() && free < 0; ++n)
            if (FieldText(nb.work[n].name).empty()) free = static_cast<int>(n);
        if (name.empty() || free < 0) return 0;
        const int from = d.ListSelected(NEWPSW_TEMPLATE);
        KontextPsw e = DefaultKontextPsw();
        // Position 3 in the template list, for example, is nb.tabs[2]. The place, provider, page
        // and autoSend are taken over, but the template's password is not.
        if (from > 0) {
            const KontextPsw& t = nb.work[nb.tabs[from - 1]];
            e = KontextPsw{};
            e.row = t.row;
            e.column = t.column;
            e.autoSend = t.autoSend;
            std::memcpy(e.provider, t.provider, sizeof e.provider);
            std::memcpy(e.page, t.page, sizeof e.page);
        }
        SetField(e.name, name);
        nb.work[free] = e;
        made = free;
        return 0;
    };
    if (Plat().RunDialog(kDlgNewContextPassword, proc) != kOk || made < 0) return;
    // The whole working copy is stored at once, including earlier edits to other entries.
    KontextPasswords() = nb.work;
    SaveContextPasswords();
    // The first call rebuilds nb.tabs so that the new entry's tab can be looked up; the second
    // selects that tab. The new entry may fill a gap, so its tab need not be the last.
    ShowTabs(dlg, nb);
    for (size_t t = 0; t < nb.tabs.size(); ++t)
        if (nb.tabs[t] == made) nb.shown = static_cast<int>(t);
    ShowTabs(dlg, nb);
    ShowEntry(dlg, nb);
}

// Deleting is offered only while the first two entries exist.
void DeleteEntry(DialogContext& dlg, ContextNotebook& nb)
{
    KontextPsw* e = ShownEntry(nb);
    // The size check comes first because entries 0 and 1 are read after it. The condition concerns
    // these two entries, whichever tab is shown.
    if (!e || nb.work.size() < 2 || FieldText(nb.work[0].name).empty() || FieldText(nb.work[1].name).empty()) return;
    const std::string name(FieldText(e->name));
    if (Plat().MessageBox("Passwort : " + name + " ", "Passwort löschen ?", MB_YESNO) != MBID_YES) return;
    *e = KontextPsw{};
    // The blanked entry keeps its slot in work, so the indexes of the others do not shift.
    ShowTabs(dlg, nb);
    ShowEntry(dlg, nb);
}

void RenameEntry(DialogContext& dlg, ContextNotebook& nb)
{
    // Stays valid across the dialog, as the dialog's procedure changes only the local string and
    // not nb.work.
    KontextPsw* e = ShownEntry(nb);
    if (!e) return;
    const std::string old(FieldText(e->name));
    std::string chosen;
    DialogProc proc = [&](DialogContext& d, DialogEvent event, int id, intptr_t) -> intptr_t {
        if (event == DLG_INIT) {
            d.SetControlText(RENPSW_OLD, old);
            d.SetControlText(RENPSW_NEW, old);
        } else if (event == DLG_COMMAND && id == kOk) {
            chosen = CutToCharacters(d.ControlText(RENPSW_NEW), kRenameMax);
        }
        return 0;
    };
    if (Plat().RunDialog(kDlgRenameContextPassword, proc) != kOk || chosen.empty()) return;
    // Changes the working copy only; the table gets the new name when the notebook stores it.
    SetField(e->name, chosen);
    ShowTabs(dlg, nb);
}

intptr_t ContextNotebookProc(DialogContext& dlg, ContextNotebook& nb, DialogEvent event, int id, intptr_t param)
{
    switch (event) {
    case DLG_INIT:
        dlg.SetPosition(50, 50);
        ShowTabs(dlg, nb);
        ShowEntry(dlg, nb);
        return 1;
    case DLG_COMMAND:
        switch (id) {
        case CNB_NEW: NewEntry(dlg, nb); return 1;
        case CNB_DELETE: DeleteEntry(dlg, nb); return 1;
        case CNB_RENAME: RenameEntry(dlg, nb); return 1;
        case CNB_HELP: Plat().ShowHelpPanel(HELP_PASSWORDS); return 1;
        default: return 0;
        }
    case DLG_CONTROL:
        // Events caused by ShowTabs and ShowEntry stop here. Without this, a change of tab would
        // be handled while the list is still being rebuilt.
        if (nb.quiet) return 1;
        if (id == CNB_TABS) {
            // For the tab control param is the number of the chosen tab.
            nb.shown = static_cast<int>(param);
            ShowEntry(dlg, nb);
        } else {
            StoreEntry(dlg, nb);
        }
        return 1;
    case DLG_CLOSE: return 0;  // the window ends the dialog; nothing is due before
    }
    return 0;
}

// Prevents a second notebook: each would hold its own copy of the table, and the one closed last
// would overwrite the other's changes.
bool g_notebookOpen = false;

}  // namespace

void SendContextPassword(bool automatic)
{
    const int row = CursorRow(), column = CursorColumn();
    const PageContext c = ContextOfPage();
    const int due = MatchContextPassword(row, column, c.provider, c.page, automatic);
    if (due >= 0) {
        SendStoredPassword(FieldText(KontextPasswords()[due].password));
        return;
    }
    // An automatic call without a match does nothing, so a page end never opens the setup dialog.
    if (!automatic) SetUpPassword(c, row, column);
}

void OpenContextPasswordNotebook()
{
    if (g_notebookOpen) return;
    g_notebookOpen = true;
    ContextNotebook nb;
    nb.work = KontextPasswords();
    Plat().RunDialog(kDlgContextNotebook, [&nb](DialogContext& dlg, DialogEvent event, int id, intptr_t param) {
        return ContextNotebookProc(dlg, nb, event, id, param);
    });
    // The dialog's result is not looked at: however the notebook is closed, its edits are kept.
    // The local nb is captured by reference and must outlive the dialog.
    KontextPasswords() = nb.work;
    SaveContextPasswords();
    g_notebookOpen = false;
}

}  // namespace kvd
