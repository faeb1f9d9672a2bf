/*
 * Shows the stored time-out settings in a dialog and, on OK, puts the controls' values into the
 * shared record and writes it to the settings file. Opening reads the file afresh, so the dialog
 * starts from what is stored. The record's milliseconds are not recomputed here; they follow at
 * the next ReadTimeoutSettings.
 */
#include "settings/TimeoutDialog.h"

#include <charconv>
#include <string>

#include "common/platform/Platform.h"
#include "settings/TimeoutSettings.h"

namespace kvd {

namespace {

constexpr int kDialogId = 101;
constexpr int kOk = 1;
constexpr int kDefaultMinutes = 6;

void ShowSettings(DialogContext& dlg)
{
    ReadTimeoutSettings();
    const TimeoutSettingsRecord& t = TimeoutSettings();
    dlg.SetControlText(TIMEOUTDLG_MINUTES, std::to_string(t.minutes));
    dlg.SetControlValue(TIMEOUTDLG_DISCONNECT, t.disconnect ? 1 : 0);
    // One of the two is always chosen; with neither stored, holding is what happens.
    dlg.SetControlValue(TIMEOUTDLG_HOLD, t.disconnect ? 0 : 1);
}

int ShownMinutes(DialogContext& dlg)
{
    std::string text = dlg.ControlText(TIMEOUTDLG_MINUTES);
    int minutes = 0;
    // Text without a leading number leaves 0, which becomes 6 below; "15x" gives 15 and "120"
    // gives 6.
    std::from_chars(text.data(), text.data() + text.size(), minutes);
    return UsableTimeoutMinutes(minutes, kDefaultMinutes);
}

void TakeOver(DialogContext& dlg)
{
    TimeoutSettingsRecord& t = TimeoutSettings();
    t.minutes = static_cast<uint16_t>(ShownMinutes(dlg));
    // OK also switches the time-out on, whatever the stored flag was.
    t.on = 1;
    t.disconnect = dlg.ControlValue(TIMEOUTDLG_DISCONNECT) ? 1 : 0;
    // Disconnecting wins, so the two flags are never both stored as 1 from here.
    t.hold = !t.disconnect && dlg.ControlValue(TIMEOUTDLG_HOLD) ? 1 : 0;
    WriteTimeoutSettings();
}

}  // namespace

int RunTimeoutDialog()
{
    DialogProc proc = [](DialogContext& dlg, DialogEvent event, int id, intptr_t) -> intptr_t {
        if (event == DLG_INIT)
            ShowSettings(dlg);
        else if (event == DLG_COMMAND && id == kOk)
            TakeOver(dlg);
        return 0;
    };
    return Plat().RunDialog(kDialogId, proc) == kOk ? 1 : 0;
}

}  // namespace kvd
