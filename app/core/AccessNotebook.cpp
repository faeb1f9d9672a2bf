/*
 * Runs the access notebook as a modal dialog on working copies: OpenAccessNotebook turns the
 * access records into pages, the dialog procedure edits those, and CloseNotebook writes them back.
 * The pages, the unlocked flags and the table behind Zugaenge() share one index, so creating and
 * deleting must change all three alike. ShowPages carries the shown access to the controls, and
 * StorePages carries the controls back on each change the user makes. TurnTo is the way from one
 * access to another and first has Unlock ask for the change password. Renaming and taking a modem
 * write to the record at once, without waiting for the close.
 */
#include "app/core/AccessNotebook.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/core/AccessMenu.h"
#include "app/core/FifoDialog.h"
#include "app/core/FileDialog.h"
#include "common/platform/Platform.h"
#include "resources/HelpTable.h"
#include "resources/StringTable.h"
#include "settings/AccessPages.h"
#include "settings/AccessPassword.h"
#include "settings/ModemList.h"
#include "settings/PortList.h"
#include "settings/SystemSettings.h"
#include "settings/Zugaenge.h"

namespace kvd {

namespace {

constexpr int kOk = 1;
constexpr int kMsgRexxTitle = 165, kMsgTakeOver = 180;
constexpr int kPagePasswort = 0;
// Tabs are as wide as their widest text and this margin; the access tabs have
// room for two characters more.
constexpr int kTabMarginPels = 10;
constexpr const char* kWidestPageTab = " Passwort ";
constexpr const char* kTwoCharacters = "00";

// State of one opening. It lives on the stack of OpenAccessNotebook and the dialog callback holds
// a reference to it, so it must outlast RunDialog.
struct Notebook {
    std::vector<AccessPages> pages;  // one per access, in table order
    // True once the change password was given or found to be empty. The flags last until the
    // notebook closes, so turning back to an access does not ask again.
    std::vector<bool> unlocked;
    PortChoiceLists lists;
    std::vector<ModemEntry> modems;
    // Index into pages, or -1 while no access is shown.
    int shown = -1;
    // Without this flag, a change event raised while ShowPages is half done would store the
    // previous access's remaining texts into the new access's pages.
    bool quiet = false;  // the program itself is changing controls
};

bool g_open = false;
// An index, not a name, kept between openings. The table may have shrunk since, so it is checked
// against the size before use.
int g_lastShown = 0;
int g_lastModem = -1;

PortChoiceLists ChoiceLists()
{
    PortChoiceLists lists;
    lists.ports = PortChoices();
    for (int id = kStrFirstBaudRate; id <= kStrLastBaudRate; ++id) lists.speeds.emplace_back(KvdString(id));
    lists.formats = {KvdString(kStrFormat8N1), KvdString(kStrFormat7E1)};
    return lists;
}

std::string AccessName(int index) { return std::string(FieldText(Zugaenge()[index].name)); }

// The first match wins; -1 means that the value is not among the entries.
int IndexOf(const std::vector<std::string>& entries, const std::string& value)
{
    for (size_t n = 0; n < entries.size(); ++n)
        if (entries[n] == value) return static_cast<int>(n);
    return -1;
}

void FillChoice(DialogContext& dlg, int id, const std::vector<std::string>& entries, const std::string& value)
{
    dlg.ListClear(id);
    for (const std::string& e : entries) dlg.ListInsert(id, e);
    dlg.ListSelect(id, IndexOf(entries, value));
}

// With nothing selected the text of the control itself is taken, so a value outside the list does
// not lead to a request for item -1.
std::string ChoiceText(DialogContext& dlg, int id)
{
    const int selected = dlg.ListSelected(id);
    return selected >= 0 ? dlg.ListItemText(id, selected) : dlg.ControlText(id);
}

// Separate from ShowPages so that a rename can change the headings without refilling the other
// controls.
void ShowGroupTexts(DialogContext& dlg, const std::string& name)
{
    dlg.SetControlText(NB_USAGE_GROUP, "Nutzungspassword für " + name);
    dlg.SetControlText(NB_CHANGE_GROUP, "Änderungspassword für " + name);
    dlg.SetControlText(NB_ACCESS_GROUP, " Zugang: " + name);
}

// Needs a valid nb.shown; it is not checked here.
void ShowPages(DialogContext& dlg, Notebook& nb)
{
    const AccessPages& p = nb.pages[nb.shown];
    nb.quiet = true;
    ShowGroupTexts(dlg, AccessName(nb.shown));
    dlg.SetControlText(NB_USAGE_PASSWORD, p.usagePassword);
    dlg.SetControlText(NB_CHANGE_PASSWORD, p.changePassword);
    dlg.SetControlText(NB_ANSCHLUSS, p.anschlussKennung);
    dlg.SetControlText(NB_TEILNEHMER, p.teilnehmerNummer);
    dlg.SetControlText(NB_MITBENUTZER, p.mitbenutzerNummer);
    dlg.SetControlText(NB_KENNWORT, p.kennwort);
    dlg.SetControlText(NB_FOLGEKOMMANDO, p.folgeKommando);
    dlg.SetControlValue(NB_QUICK_LOGIN, p.quickLogin);
    dlg.SetControlText(NB_RESET, p.resetCommand);
    dlg.SetControlText(NB_INIT, p.initCommand);
    dlg.SetControlText(NB_DIAL, p.dialCommand);
    dlg.SetControlText(NB_HANGUP, p.hangupCommand);
    dlg.SetControlText(NB_CONNECT, p.connectAnswer);
    dlg.SetControlText(NB_ERRORS, p.modemErrors);
    dlg.SetControlValue(NB_CR, p.crFlag);
    dlg.SetControlValue(NB_LF, p.lfFlag);
    dlg.SetControlValue(NB_PAUSE, p.commandPause);
    FillChoice(dlg, NB_PORT, nb.lists.ports, p.portName);
    // The port is also set as text, and StorePages reads it as text, so that a port name missing
    // from the offered list can still be shown and kept.
    dlg.SetControlText(NB_PORT, p.portName);
    FillChoice(dlg, NB_BAUD, nb.lists.speeds, p.baudRate);
    FillChoice(dlg, NB_DIAL_FORMAT, nb.lists.formats, p.dialFormat);
    FillChoice(dlg, NB_SEND_FORMAT, nb.lists.formats, p.sendFormat);
    dlg.SetControlValue(NB_DCD, p.dcdFlag);
    dlg.SetControlValue(NB_TIMEOUT, p.timeout);
    dlg.SetControlValue(NB_ATTEMPTS, p.dialAttempts);
    nb.quiet = false;
}

// Every change the user makes is kept at once: the notebook may be closed by
// its window at any moment.
void StorePages(DialogContext& dlg, Notebook& nb)
{
    // With shown at -1 the index below would lie outside pages.
    if (nb.quiet || nb.shown < 0) return;
    AccessPages& p = nb.pages[nb.shown];
    p.usagePassword = dlg.ControlText(NB_USAGE_PASSWORD);
    p.changePassword = dlg.ControlText(NB_CHANGE_PASSWORD);
    p.anschlussKennung = dlg.ControlText(NB_ANSCHLUSS);
    p.teilnehmerNummer = dlg.ControlText(NB_TEILNEHMER);
    p.mitbenutzerNummer = dlg.ControlText(NB_MITBENUTZER);
    p.kennwort = dlg.ControlText(NB_KENNWORT);
    p.folgeKommando = dlg.ControlText(NB_FOLGEKOMMANDO);
    p.quickLogin = dlg.ControlValue(NB_QUICK_LOGIN) != 0;
    p.resetCommand = dlg.ControlText(NB_RESET);
    p.initCommand = dlg.ControlText(NB_INIT);
    p.dialCommand = dlg.ControlText(NB_DIAL);
    p.hangupCommand = dlg.ControlText(NB_HANGUP);
    p.connectAnswer = dlg.ControlText(NB_CONNECT);
    p.modemErrors = dlg.ControlText(NB_ERRORS);
    p.crFlag = dlg.ControlValue(NB_CR) != 0;
    p.lfFlag = dlg.ControlValue(NB_LF) != 0;
    p.commandPause = dlg.ControlValue(NB_PAUSE);
    p.portName = dlg.ControlText(NB_PORT);
    p.baudRate = ChoiceText(dlg, NB_BAUD);
    p.dialFormat = ChoiceText(dlg, NB_DIAL_FORMAT);
    p.sendFormat = ChoiceText(dlg, NB_SEND_FORMAT);
    p.dcdFlag = dlg.ControlValue(NB_DCD) != 0;
    p.timeout = dlg.ControlValue(NB_TIMEOUT);
    p.dialAttempts = dlg.ControlValue(NB_ATTEMPTS);
}

void ShowAccessTabs(DialogContext& dlg, Notebook& nb)
{
    nb.quiet = true;
    dlg.ListClear(NB_ACCESS_TABS);
    int widest = 0;
    for (size_t n = 0; n < Zugaenge().size(); ++n) {
        const std::string name = AccessName(static_cast<int>(n));
        dlg.ListInsert(NB_ACCESS_TABS, name);
        widest = std::max(widest, dlg.TextWidth(NB_ACCESS_TABS, name));
    }
    // All tabs get one width. With a widest name of 80 pels and 16 for the two characters, each is
    // 80 + 16 + 10 = 106 pels wide.
    dlg.SetTabWidth(NB_ACCESS_TABS, widest + dlg.TextWidth(NB_ACCESS_TABS, kTwoCharacters) + kTabMarginPels);
    dlg.ListSelect(NB_ACCESS_TABS, nb.shown);
    nb.quiet = false;
}

// A wrong or cancelled password leaves the flag false, so a later try asks again.
bool Unlock(Notebook& nb, int index)
{
    // Without any access there is nothing to unlock: the notebook opens for a first one.
    if (index >= static_cast<int>(nb.unlocked.size())) return true;
    if (!nb.unlocked[index] && !CheckChangePassword(index)) return false;
    nb.unlocked[index] = true;
    return true;
}

// False when the access stays locked: the notebook then closes.
bool TurnTo(DialogContext& dlg, Notebook& nb, int index)
{
    // With no access at all, DLG_INIT comes here with -1: nothing is shown, but the notebook stays
    // open.
    if (index < 0 || index >= static_cast<int>(nb.pages.size())) return true;
    // shown is still the old access here, and its edits are already in pages, so the closing
    // notebook keeps them.
    if (!Unlock(nb, index)) {
        dlg.Dismiss(0);
        return false;
    }
    // Must be set before the tabs and pages are shown, since both read it.
    nb.shown = index;
    g_lastShown = index;
    // The counts differ at the first showing and after creating or deleting: with a third access
    // just made there are 2 tabs for 3 pages, and the tabs are rebuilt. With equal counts at most
    // the selection moves.
    if (dlg.ListCount(NB_ACCESS_TABS) != static_cast<int>(nb.pages.size()))
        ShowAccessTabs(dlg, nb);
    else if (dlg.ListSelected(NB_ACCESS_TABS) != index) {
        nb.quiet = true;
        dlg.ListSelect(NB_ACCESS_TABS, index);
        nb.quiet = false;
    }
    ShowPages(dlg, nb);
    dlg.ListSelect(NB_PAGE_TABS, kPagePasswort);
    return true;
}

// Gives the index of the new access, or -1 when none was made.
int RunNewAccessDialog()
{
    int created = -1;
    DialogProc proc = [&created](DialogContext& dlg, DialogEvent event, int id, intptr_t) -> intptr_t {
        if (event == DLG_INIT) {
            dlg.ListInsert(NEWACC_TEMPLATE, kTemplateGrundeinstellung);
            for (size_t n = 0; n < Zugaenge().size(); ++n)
                dlg.ListInsert(NEWACC_TEMPLATE, AccessName(static_cast<int>(n)));
            dlg.ListSelect(NEWACC_TEMPLATE, 0);
            return 1;
        }
        if (event != DLG_COMMAND || id != kOk) return 0;
        // Cut before the search, so that the name is compared in the length it would be stored in.
        const std::string name = CutToCharacters(dlg.ControlText(NEWACC_NAME), LIMIT_ACCESS_NAME);
        if (!name.empty() && FindZugang(name) >= 0) {
            Plat().MessageBox("Neuer Zugang", "Zugang : " + name + " \n ist schon eingerichtet !!", MB_OK);
            // No Dismiss here: the dialog stays open for another name.
            return 1;
        }
        if (!name.empty()) {
            // Item 0 is the basic setting, so item n stands for access n - 1. Item 0 or no
            // selection takes the basic setting.
            const int from = dlg.ListSelected(NEWACC_TEMPLATE);
            created =
                CreateZugangFrom(name, from > 0 ? dlg.ListItemText(NEWACC_TEMPLATE, from) : kTemplateGrundeinstellung);
        }
        // An empty name leaves created at -1 and closes the dialog like a cancel.
        dlg.Dismiss(created >= 0 ? kOk : 0);
        return 1;
    };
    Plat().RunDialog(kDlgNewAccess, proc);
    return created;
}

void NewAccess(DialogContext& dlg, Notebook& nb)
{
    const int created = RunNewAccessDialog();
    if (created < 0) return;
    // Appending keeps pages in step with the table only as long as CreateZugangFrom puts the new
    // record last. It must come before TurnTo, which checks the index against pages.
    nb.pages.push_back(PagesFromRecord(Zugaenge()[created], nb.lists));
    nb.unlocked.push_back(true);
    TurnTo(dlg, nb, created);
}

// The default access follows its new name, so the dial key keeps reaching it.
void RenameAccess(DialogContext& dlg, Notebook& nb)
{
    // A copy, because the field it comes from is overwritten before the default access is compared
    // with it.
    const std::string old = AccessName(nb.shown);
    std::string chosen;
    DialogProc proc = [&](DialogContext& d, DialogEvent event, int id, intptr_t) -> intptr_t {
        if (event == DLG_INIT) {
            d.SetControlText(RENACC_OLD, old);
            d.SetControlText(RENACC_NEW, old);
        } else if (event == DLG_COMMAND && id == kOk) {
            chosen = CutToCharacters(d.ControlText(RENACC_NEW), LIMIT_ACCESS_NAME);
        }
        return 0;
    };
    if (Plat().RunDialog(kDlgRenameAccess, proc) != kOk) return;
    SetField(Zugaenge()[nb.shown].name, chosen);
    if (Sys().defaultZugang == old) Sys().defaultZugang = chosen;
    // The new name may change the widest tab, so all tabs are built again.
    ShowAccessTabs(dlg, nb);
    ShowGroupTexts(dlg, chosen);
}

void DeleteAccess(DialogContext& dlg, Notebook& nb)
{
    // The last remaining access cannot be deleted.
    if (Zugaenge().size() < 2) return;
    const std::string name = AccessName(nb.shown);
    if (Plat().MessageBox("Zugang : " + name + " ", "Zugang löschen ?", MB_YESNO) != MBID_YES) return;
    // The record goes first: if that fails, pages and flags are untouched and the indexes still
    // match.
    if (!DeleteZugang(nb.shown)) return;
    nb.pages.erase(nb.pages.begin() + nb.shown);
    nb.unlocked.erase(nb.unlocked.begin() + nb.shown);
    // The controls still hold the deleted access's texts. With -1 StorePages ignores them until
    // TurnTo shows access 0, which may itself ask for a password and close the notebook.
    nb.shown = -1;
    TurnTo(dlg, nb, 0);
}

void ChooseFollowUpFile(DialogContext& dlg, Notebook& nb)
{
    std::string chosen;
    if (!FileDialog(kMsgRexxTitle, kMsgTakeOver, Sys().rexxMask, chosen)) return;
    dlg.SetControlText(NB_FOLGEKOMMANDO, CutToCharacters(chosen, LIMIT_FOLGEKOMMANDO));
    // Stored explicitly, so the result does not depend on the text change raising an event.
    StorePages(dlg, nb);
}

int ChooseModem(const std::vector<ModemEntry>& modems, std::string_view modemName)
{
    int chosen = -1;
    DialogProc proc = [&](DialogContext& dlg, DialogEvent event, int id, intptr_t param) -> intptr_t {
        if (event == DLG_INIT) {
            for (const ModemEntry& m : modems) dlg.ListInsert(MODEMS_LIST, m.name);
            dlg.ListSelect(MODEMS_LIST, PreselectedModem(modems, modemName, g_lastModem));
            return 1;
        }
        const bool taken =
            (event == DLG_COMMAND && id == kOk) || (event == DLG_CONTROL && id == MODEMS_LIST && param == kListEnter);
        if (!taken) return 0;
        // OK without a selection takes the first modem: max(-1, 0) is 0.
        chosen = modems.empty() ? -1 : std::max(dlg.ListSelected(MODEMS_LIST), 0);
        dlg.Dismiss(kOk);
        return 1;
    };
    Plat().RunDialog(kDlgModemList, proc);
    return chosen;
}

// The parameter file fills the record; the pages show the record again, with
// what the user typed on the other pages kept.
void TakeModem(DialogContext& dlg, Notebook& nb)
{
    if (nb.modems.empty()) {
        Plat().MessageBox("Modemliste...", "Keine Modemliste vorhanden:\n" + ModemListFile(), MB_OK);
        return;
    }
    ZugangRecord& record = Zugaenge()[nb.shown];
    const int chosen = ChooseModem(nb.modems, FieldText(record.modemName));
    if (chosen < 0) return;
    // Remembered even if the modem is refused below, for the preselection next time.
    g_lastModem = chosen;
    if (const std::string& refused = nb.modems[chosen].refusedFile; !refused.empty()) {
        Plat().MessageBox(
            "Modemliste...",
            "Die Parameterdatei \"" + refused + "\" liegt nicht im Verzeichnis INI.\nDas Modem wird nicht übernommen.",
            MB_OK);
        return;
    }
    // The order matters: the typed values go into the record first, then the parameter file
    // overwrites what it sets. Otherwise the pages rebuilt from the record would lose edits not
    // yet written back.
    RecordFromPages(nb.pages[nb.shown], record);
    ReadModemParameters(nb.modems[chosen].parameterFile, record);
    const AccessPages typed = nb.pages[nb.shown];
    nb.pages[nb.shown] = PagesFromRecord(record, nb.lists);
    // Both passwords come from the typed copy, so they stay as entered whatever form the record
    // keeps them in.
    nb.pages[nb.shown].usagePassword = typed.usagePassword;
    nb.pages[nb.shown].changePassword = typed.changePassword;
    ShowPages(dlg, nb);
}

intptr_t NotebookCommand(DialogContext& dlg, Notebook& nb, int id)
{
    // Without any access only a new one can be made.
    if (nb.shown < 0 && id != NB_NEW && id != NB_HELP) return 1;
    switch (id) {
    case NB_NEW: NewAccess(dlg, nb); return 1;
    case NB_RENAME: RenameAccess(dlg, nb); return 1;
    case NB_DELETE: DeleteAccess(dlg, nb); return 1;
    case NB_FILE_NAME: ChooseFollowUpFile(dlg, nb); return 1;
    case NB_MODEM_LIST: TakeModem(dlg, nb); return 1;
    // The port comes from the control because the record may still hold the one from before the
    // edit.
    case NB_UART: RunFifoSetup(Zugaenge()[nb.shown], dlg.ControlText(NB_PORT)); return 1;
    case NB_HELP: Plat().ShowHelpPanel(HELP_ACCESSES); return 1;
    default: return 0;
    }
}

intptr_t NotebookProc(DialogContext& dlg, Notebook& nb, DialogEvent event, int id, intptr_t param)
{
    switch (event) {
    case DLG_INIT:
        dlg.SetPosition(50, 50);
        dlg.SetTabWidth(NB_PAGE_TABS, dlg.TextWidth(NB_PAGE_TABS, kWidestPageTab) + kTabMarginPels);
        // This access was unlocked before the dialog started, so no second question appears.
        TurnTo(dlg, nb, nb.shown);
        return 1;
    case DLG_COMMAND: return NotebookCommand(dlg, nb, id);
    case DLG_CONTROL:
        if (nb.quiet) return 1;
        if (id == NB_ACCESS_TABS) {
            // For a tab, param is the newly selected index; selecting the shown one again changes
            // nothing.
            if (param != nb.shown) TurnTo(dlg, nb, static_cast<int>(param));
        } else if (id != NB_PAGE_TABS) {
            StorePages(dlg, nb);
        }
        return 1;
    case DLG_CLOSE: return 0;  // the window ends the dialog; nothing is due before
    }
    return 0;
}

// A default that names no access becomes the access worked on last.
void CloseNotebook(const Notebook& nb)
{
    std::vector<ZugangRecord>& table = Zugaenge();
    // Writes all accesses back, not just the shown one, and stops at the shorter of the two lists.
    for (size_t n = 0; n < table.size() && n < nb.pages.size(); ++n) RecordFromPages(nb.pages[n], table[n]);
    // With an empty table the size test fails even for index 0, and the default stays as it is.
    if (FindZugang(Sys().defaultZugang) < 0 && g_lastShown < static_cast<int>(table.size()))
        Sys().defaultZugang = AccessName(g_lastShown);
    // Comes after the names and the default access are settled.
    BuildAccessMenu();
    Plat().ActivateFrame(TGT_MAIN_FRAME);
    Plat().SetFocus(TGT_MAIN_CLIENT);
}

}  // namespace

bool AccessNotebookOpen() { return g_open; }

// A reference, so a caller can also set which access the next opening shows.
int& AccessNotebookShownLast() { return g_lastShown; }

// Compares with the record, not with the notebook's pages, so a password just typed there does not
// count until it is written back. An index outside the table gives false.
bool CheckChangePassword(int index)
{
    if (index < 0 || index >= static_cast<int>(Zugaenge().size())) return false;
    const ZugangRecord& access = Zugaenge()[index];
    if (FieldText(access.changePassword).empty()) return true;
    bool right = false;
    DialogProc proc = [&](DialogContext& dlg, DialogEvent event, int id, intptr_t) -> intptr_t {
        if (event == DLG_COMMAND && id == kOk)
            right = AccessPasswordMatches(access.changePassword, dlg.ControlText(CHGPW_ENTRY));
        return 0;
    };
    // Both are needed: right alone says nothing about how the dialog ended, and OK alone also
    // comes with a wrong password.
    return Plat().RunDialog(kDlgChangePassword, proc) == kOk && right;
}

void OpenAccessNotebook()
{
    if (g_open) return;
    g_open = true;
    Plat().SetPointer(PTR_WAIT);
    Notebook nb;
    nb.modems = LoadModemList();
    // Must be filled before the loop below, which passes the lists to PagesFromRecord.
    nb.lists = ChoiceLists();
    for (const ZugangRecord& z : Zugaenge()) nb.pages.push_back(PagesFromRecord(z, nb.lists));
    nb.unlocked.assign(nb.pages.size(), false);
    // If access 2 was shown last and only two are left, 2 >= 2 starts again at access 0.
    if (g_lastShown >= static_cast<int>(nb.pages.size())) g_lastShown = 0;
    Plat().SetPointer(PTR_ARROW);
    // A locked access shown first is asked for before the notebook appears.
    if (Unlock(nb, g_lastShown)) {
        nb.shown = nb.pages.empty() ? -1 : g_lastShown;
        Plat().RunDialog(kDlgAccessNotebook, [&nb](DialogContext& dlg, DialogEvent event, int id, intptr_t param) {
            return NotebookProc(dlg, nb, event, id, param);
        });
    }
    // Also runs when the password was refused: the pages go back unedited, the menu is rebuilt and
    // the main window gets the focus.
    CloseNotebook(nb);
    g_open = false;
}

}  // namespace kvd
