// Dialog 101: the time-out settings.
#include "resources/dialogs/Dialogs.h"

#include <iterator>

#include "resources/HelpTable.h"

namespace kvd {

namespace {

// Lays out the time-out dialog so that its controls read as one German sentence: "Nach", the
// number, "Minuten die Verbindung", then "trennen." or "halten.". Wording, order and positions
// therefore have to change together.
const ControlTemplate kControls[] = {
    {101, ControlKind::Text, "Nach", 8, 64, 24, 10},
    {102, ControlKind::Entry, "", 36, 62, 20, 12, 2},
    {103, ControlKind::Text, "Minuten die Verbindung", 60, 64, 110, 10},
    {104, ControlKind::Radio, "~trennen.", 60, 48, 80, 12, 0, false, 1},
    {105, ControlKind::Radio, "~halten.", 60, 34, 80, 12, 0, false, 1},
    {1, ControlKind::Button, "~OK", 8, 6, 56, 16, 0, true},
    {2, ControlKind::Button, "~Abbruch", 72, 6, 56, 16},
    {9999, ControlKind::Button, "~Hilfe", 136, 6, 56, 16},
};

}  // namespace

// Shares its help topic HELP_FEES with the connection log dialog.
const DialogTemplate kDlgTimeout = {101, "Timeout...", 200, 82, kControls, std::size(kControls), HELP_FEES};

}  // namespace kvd
