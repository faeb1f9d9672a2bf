/*
 * Fills the dialing submenu from the access table and lets the user pick the access that the dial
 * command uses. Menu items follow the table's order, so a table position and a command id differ
 * by a fixed offset. The default is stored as a name in the system settings and looked up before
 * dialing; when no access has that name, the access notebook opens instead.
 */
#include "app/core/AccessMenu.h"

#include <vector>

#include "app/core/AccessNotebook.h"
#include "app/core/DispatchCommand.h"
#include "app/core/MessageById.h"
#include "common/platform/Platform.h"
#include "line/DialProcedure.h"
#include "resources/CommandIds.h"
#include "resources/HelpTable.h"
#include "settings/SystemSettings.h"
#include "settings/Zugaenge.h"

namespace kvd {

namespace {

constexpr int kAccessList = 102;
constexpr int kButtonOk = 1;
constexpr int kButtonCancel = 2;
constexpr int kButtonHelp = 9999;
constexpr int kMessageNoAccess = 2400;

void FillAccessList(DialogContext& dlg)
{
    dlg.ListClear(kAccessList);
    for (const ZugangRecord& z : Zugaenge()) dlg.ListInsert(kAccessList, z.name);
    // An empty default skips the lookup. That case and an unknown name both end at -1, and the
    // first entry is selected instead.
    const int found = Sys().defaultZugang.empty() ? -1 : FindZugang(Sys().defaultZugang);
    dlg.ListSelect(kAccessList, found < 0 ? 0 : found);
}

intptr_t DefaultAccessProc(DialogContext& dlg, DialogEvent event, int id, intptr_t)
{
    if (event == DLG_INIT) {
        FillAccessList(dlg);
        return 1;
    }
    if (event != DLG_COMMAND) return 0;
    switch (id) {
    case kButtonOk: {
        const int selected = dlg.ListSelected(kAccessList);
        if (selected >= 0) Sys().defaultZugang = dlg.ListItemText(kAccessList, selected).substr(0, 254);
        dlg.Dismiss(1);
        return 1;
    }
    case kButtonCancel: dlg.Dismiss(0); return 1;
    case kButtonHelp: Plat().ShowHelpPanel(HELP_DEFAULT_ACCESS); return 1;
    default: return 0;
    }
}

}  // namespace

void BuildAccessMenu()
{
    std::vector<std::string> names;
    for (const ZugangRecord& z : Zugaenge()) names.emplace_back(z.name);
    Plat().RebuildDialMenu(names);
}

int FindAccessItem(const std::string& accessName)
{
    // The third access in the table gives CMD_DIAL_FIRST + 2.
    for (size_t i = 0; i < Zugaenge().size(); ++i)
        if (accessName == Zugaenge()[i].name) return CMD_DIAL_FIRST + static_cast<int>(i);
    return CMD_DIAL_FIRST;
}

int ChooseDefaultAccess() { return Plat().RunDialog(kDlgDefaultAccess, DefaultAccessProc); }

void DialDefaultAccess()
{
    if (FindZugang(Sys().defaultZugang) >= 0)
        DialAccess(CMD_DIAL);
    else
        ReportNoUsableAccess();
}

void ReportNoUsableAccess()
{
    // The notebook opens: there an access is set up, and leaving it makes one the default.
    OpenAccessNotebook();
    // OpenAccessNotebook returns at once when the notebook is already open; then just this check
    // runs.
    if (FindZugang(Sys().defaultZugang) < 0) MessageById(kMessageNoAccess, MB_OK, true);
}

}  // namespace kvd
