// Dialog 270: choosing the access that the dial command (F3) uses.
#include "resources/dialogs/Dialogs.h"

#include <iterator>

#include "resources/HelpTable.h"

namespace kvd {

namespace {

const ControlTemplate kControls[] = {
    {101, ControlKind::Text, "Zugangsliste :", 8, 124, 184, 10}, {102, ControlKind::ListBox, "", 8, 30, 184, 92},
    {1, ControlKind::Button, "~OK", 8, 6, 56, 16, 0, true},      {2, ControlKind::Button, "~Abbruch", 72, 6, 56, 16},
    {9999, ControlKind::Button, "~Hilfe", 136, 6, 56, 16},
};

}  // namespace

const DialogTemplate kDlgDefaultAccess = {
    270, "Standardzugang festlegen...", 200, 142, kControls, std::size(kControls), HELP_DEFAULT_ACCESS};

}  // namespace kvd
