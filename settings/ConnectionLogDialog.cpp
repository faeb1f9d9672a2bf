#include "settings/ConnectionLogDialog.h"

#include <vector>

#include "common/platform/Platform.h"
#include "settings/SystemSettings.h"

namespace kvd {

namespace {

constexpr int kDialogId = 114;
constexpr int kOk = 1;
constexpr size_t kNameColumn = 12;
constexpr size_t kSecondsPart = 3;  // ":SS" at the end of the date and time

std::string WithoutSeconds(const std::string& timeDate)
{
    return timeDate.size() > kSecondsPart ? timeDate.substr(0, timeDate.size() - kSecondsPart) : timeDate;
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
    FreeConnectionLogEntry(ConnectionLog()[shown[line]]);
    SaveConnectionLog();
    FillList(dlg, shown);
}

intptr_t OnCommand(DialogContext& dlg, ShownSlots& shown, int id)
{
    if (id == LOGDLG_DELETE) DeleteSelected(dlg, shown);
    else if (id == LOGDLG_SAVE) SaveConnectionLog();
    else if (id == kOk) Sys().verbDataAutoSave = dlg.ControlValue(LOGDLG_AUTO_SAVE) ? 1 : 0;
    return id == LOGDLG_DELETE || id == LOGDLG_SAVE;
}

}  // namespace

std::string ConnectionLogLine(const ConnectionLogEntry& entry)
{
    std::string name = entry.zugang.substr(0, kNameColumn);
    name.resize(kNameColumn, ' ');
    std::string minutes = std::to_string(entry.minutes);
    std::string gap = minutes.size() == 1 ? "   " : "  ";
    return name + "   " + WithoutSeconds(entry.timeDate) + gap + minutes + "Min.     " + entry.feeText + "    " +
           entry.secondFeeText;
}

int RunConnectionLogDialog()
{
    ShownSlots shown;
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
