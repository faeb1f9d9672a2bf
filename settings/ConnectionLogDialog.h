// Dialog 114 "Verbindungsdaten...": the connection log, one line per entry.
#pragma once

#include <string>

#include "settings/ConnectionLog.h"

namespace kvd {

enum ConnectionLogDialogControl : int {
    LOGDLG_LIST = 102,
    LOGDLG_AUTO_SAVE = 103,
    LOGDLG_DELETE = 104,
    LOGDLG_SAVE = 105,
};

// The list line of a used slot, in the columns of the dialog's headings.
std::string ConnectionLogLine(const ConnectionLogEntry& entry);

// Runs the dialog; 1 when closed with OK.
int RunConnectionLogDialog();

}  // namespace kvd
