// Dialog 167: the page directory with its entries and their links.
#include "resources/dialogs/Dialogs.h"

#include <iterator>

#include "resources/HelpTable.h"

namespace kvd {

namespace {

// Text 102 starts as the wording for an entry without a link and has to be replaced when the
// selected entry has one. Verknüpfen stands beside that line, apart from the three buttons next to
// the list that change entries.
const ControlTemplate kControls[] = {
    {100, ControlKind::Text, "Gespeicherte Seiten:", 8, 172, 150, 10},
    {101, ControlKind::ListBox, "", 8, 60, 220, 110},
    {102, ControlKind::Text, "Nicht verknüpft.", 8, 44, 220, 10},
    {103, ControlKind::Button, "~Verknüpfen...", 236, 40, 76, 16},
    {104, ControlKind::Button, "~Löschen", 236, 150, 76, 16},
    {105, ControlKind::Button, "~Ändern...", 236, 130, 76, 16},
    {106, ControlKind::Button, "~Neu...", 236, 110, 76, 16},
    {1, ControlKind::Button, "~OK", 8, 6, 56, 16, 0, true},
    {2, ControlKind::Button, "~Abbruch", 72, 6, 56, 16},
    {9999, ControlKind::Button, "~Hilfe", 136, 6, 56, 16},
};

}  // namespace

// The right-hand buttons end at 236 + 76 = 312, 8 short of the width.
const DialogTemplate kDlgPageDirectory = {
    167, "Seitenverzeichnis bearbeiten...", 320, 186, kControls, std::size(kControls), HELP_PAGE_DIRECTORY};

}  // namespace kvd
