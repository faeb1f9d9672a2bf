// Dialog 150: the usage password of an access, asked before it is dialed.
#include "resources/dialogs/Dialogs.h"

#include <iterator>

#include "resources/HelpTable.h"

namespace kvd {

namespace {

const ControlTemplate kControls[] = {
    {101, ControlKind::Text, "~Passwort :", 8, 34, 60, 10},  {102, ControlKind::SecretEntry, "", 72, 32, 128, 12, 98},
    {1, ControlKind::Button, "~OK", 8, 6, 56, 16, 0, true},  {2, ControlKind::Button, "~Abbruch", 72, 6, 56, 16},
    {3, ControlKind::Button, "~Ignorieren", 136, 6, 64, 16},
};

}  // namespace

const DialogTemplate kDlgUsagePassword = {150,       "Nutzungspasswort...", 208,           54,
                                          kControls, std::size(kControls),  HELP_PASSWORDS};

}  // namespace kvd
