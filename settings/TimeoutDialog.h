// Dialog 101 "Timeout...": the minutes without input and what then happens.
#pragma once

namespace kvd {

enum TimeoutDialogControl : int {
    TIMEOUTDLG_MINUTES = 102,
    TIMEOUTDLG_DISCONNECT = 104,
    TIMEOUTDLG_HOLD = 105,
};

// Runs the dialog; 1 when OK wrote the settings. The caller reads them again
// with ReadTimeoutSettings.
int RunTimeoutDialog();

}  // namespace kvd
