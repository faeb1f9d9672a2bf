/*
 * Settles before dialing whether login data may go out, by comparing an entered password with the
 * one stored for the access. The outcome is left in the shared dial state, while the return value
 * only says whether dialing goes on.
 */
#include "line/UsagePassword.h"

#include "common/platform/Platform.h"
#include "line/DialState.h"
#include "line/LineHooks.h"
#include "line/LinePort.h"
#include "line/LinkLayer.h"
#include "settings/AccessPassword.h"

namespace kvd {

namespace {

void Abandon(DialogContext& dialog)
{
    Hooks().requestHangUp();
    dialog.Dismiss(0);
}

void CheckEntered(DialogContext& dialog)
{
    const std::string entered = dialog.ControlText(UP_ENTRY).substr(0, kUsagePasswordLength);
    if (AccessPasswordMatches(Line().access.usagePassword, entered)) {
        Dialing().loginAllowed = LOGIN_GRANTED;
        dialog.Dismiss(1);
        return;
    }
    if (Plat().MessageBox("Nutzungspasswort", "Falsches Nutzungspasswort !!", MB_RETRYCANCEL) == MBID_RETRY) {
        // Retry leaves the dialog open with an empty entry.
        dialog.SetControlText(UP_ENTRY, "");
        return;
    }
    Abandon(dialog);
}

intptr_t UsagePasswordProc(DialogContext& dialog, DialogEvent event, int controlId, intptr_t)
{
    if (event != DLG_COMMAND) return 0;
    switch (controlId) {
    case UP_OK: CheckEntered(dialog); return 1;
    // Dialing goes on, with loginAllowed still at LOGIN_SKIPPED.
    case UP_IGNORE: dialog.Dismiss(1); return 1;
    case UP_CANCEL: Abandon(dialog); return 1;
    default: return 0;
    }
}

}  // namespace

int AskUsagePassword()
{
    DialState& d = Dialing();
    d.loginAllowed = LOGIN_NOT_ASKED;
    if (FieldText(Line().access.usagePassword).empty()) {
        d.loginAllowed = LOGIN_GRANTED;
        return 1;
    }
    // Set before the dialog runs, so that only a matching password raises it to LOGIN_GRANTED.
    d.loginAllowed = LOGIN_SKIPPED;
    return Plat().RunDialog(kDlgUsagePassword, UsagePasswordProc) == 1 ? 1 : 0;
}

}  // namespace kvd
