/*
 * Shows the used slots of the connection log as list lines and lets the user delete or save them.
 * Free slots get no line, so line numbers differ from slot numbers; FillList rebuilds the list and
 * the slot table together to keep them matched. The auto-save setting is loaded when the dialog
 * opens and stored only on OK.
 */
#include "settings/ConnectionLogDialog.h"

#include <algorithm>
#include <vector>

#include "common/platform/Platform.h"
#include "resources/HelpTable.h"
#include "settings/SystemSettings.h"

namespace kvd {

namespace {

constexpr int kDialogId = 114;
constexpr int kOk = 1;
constexpr int kHelp = 9999;
constexpr size_t kNameColumn = 12;
constexpr size_t kSecondsPart = 3;  // ":SS" at the end of the date and time

// Stored as day:month:year-time; shown as a German date and time.
std::string ShownDate(const std::string& timeDate)
{
    // "05:03:1996-14:07:09" loses its ":09" here, then the date's colons become dots and the dash
    // a space: "05.03.1996 14:07".
    std::string shown = timeDate.size() > kSecondsPart ? timeDate.substr(0, timeDate.size() - kSecondsPart) : timeDate;
    const size_t dash = shown.find('-');
    // Stops at the dash so that the time keeps its colon; without a dash every colon is replaced.
    for (size_t i = 0; i < std::min(dash, shown.size()); ++i)
        if (shown[i] == ':') shown[i] = '.';
    if (dash != std::string::npos) shown[dash] = ' ';
    return shown;
}

// The slots behind the list lines, in list order.
using ShownSlots = std::vector<size_t>;

void FillList(DialogContext& dlg, ShownSlots& shown)
{
    dlg.ListClear(LOGDLG_LIST);
    shown.clear();
    const std::vector<ConnectionLogEntry>& log = ConnectionLog();
    for (size_t n = 0; n < log.size(); ++n) {
        if (log[n].zugang.empty()) continue;
        dlg.ListInsert(LOGDLG_LIST, ConnectionLogLine(log[n]));
        shown.push_back(n);
    }
}

void DeleteSelected(DialogContext& dlg, ShownSlots& shown)
{
    int line = dlg.ListSelected(LOGDLG_LIST);
    if (line < 0 || line >= static_cast<int>(shown.size())) return;
    // The line is translated into its slot before anything changes. The deletion goes to the file
    // at once, and the refill renews the slot table, whose later lines have moved up.
    FreeConnectionLogEntry(ConnectionLog()[shown[line]]);
    SaveConnectionLog();
    FillList(dlg, shown);
}

intptr_t OnCommand(DialogContext& dlg, ShownSlots& shown, int id)
{
    if (id == LOGDLG_DELETE)
        DeleteSelected(dlg, shown);
    else if (id == LOGDLG_SAVE)
        SaveConnectionLog();
    else if (id == kHelp)
        Plat().ShowHelpPanel(HELP_FEES);
    else if (id == kOk)
        Sys().verbDataAutoSave = dlg.ControlValue(LOGDLG_AUTO_SAVE) ? 1 : 0;
    // The help keeps the dialog open, as do the buttons that work on the list.
    return id == LOGDLG_DELETE || id == LOGDLG_SAVE || id == kHelp;
}

}  // namespace

std::string ConnectionLogLine(const ConnectionLogEntry& entry)
{
    std::string name = entry.zugang.substr(0, kNameColumn);
    name.resize(kNameColumn, ' ');
    std::string minutes = std::to_string(entry.minutes);
    // One digit after three spaces and two digits after two both take four columns, so "5" and
    // "12" end in line.
    std::string gap = minutes.size() == 1 ? "   " : "  ";
    return name + "   " + ShownDate(entry.timeDate) + gap + minutes + "Min.     " + entry.feeText + "    " +
           entry.secondFeeText;
}

int RunConnectionLogDialog()
{
    ShownSlots shown;
    // The table is captured by reference, so it lasts from one dialog event to the next until
    // RunDialog returns.
    DialogProc proc = [&shown](DialogContext& dlg, DialogEvent event, int id, intptr_t) -> intptr_t {
        if (event == DLG_INIT) {
            FillList(dlg, shown);
            dlg.SetControlValue(LOGDLG_AUTO_SAVE, Sys().verbDataAutoSave ? 1 : 0);
        }
        return event == DLG_COMMAND ? OnCommand(dlg, shown, id) : 0;
    };
    return Plat().RunDialog(kDialogId, proc) == kOk ? 1 : 0;
}

}  // namespace kvd
