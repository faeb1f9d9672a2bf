// Dialog 102 "Anzeige konfigurieren...", opened by command 1165.
#pragma once

#include <cstdint>

#include "common/platform/Platform.h"

namespace kvd {

constexpr int kDisplayDialogId = 102;

enum DisplayDialogControl : int {
    DISPLAY_OK = 1,
    DISPLAY_CANCEL = 2,
    DISPLAY_TEXT_ADJUSTMENT = 101,
    DISPLAY_ICON_BAR = 103,
    DISPLAY_STATUS_LINE = 104,
    DISPLAY_KEYPAD = 105,
    DISPLAY_IBM_FONT = 106,
    DISPLAY_DIN_FONT = 107,
    DISPLAY_HELP = 9999,
};

intptr_t DisplayDialogProc(DialogContext& dlg, DialogEvent event, int controlId, intptr_t param);
// Runs the dialog modally; 1 after OK, 0 after cancel.
int ConfigureDisplay();

}  // namespace kvd
