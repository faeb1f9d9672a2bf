// Dialog 104: choosing the pictures of the slide show and its period.
#include "resources/dialogs/Dialogs.h"

#include <iterator>

#include "resources/HelpTable.h"

namespace kvd {

namespace {

// Lays out the slide show dialog: the available pictures in the left list, the chosen ones in the
// right, and the buttons that add or remove between them. The columns span 8 to 118, 126 to 202
// and 210 to 320, so widening one means moving its neighbours and the width of 328.
const ControlTemplate kControls[] = {
    {100, ControlKind::Text, "~Auswahl:", 8, 172, 100, 10},
    {101, ControlKind::ListBox, "", 8, 60, 110, 110},
    {102, ControlKind::Text, "Anzahl der Bilder:", 8, 44, 80, 10},
    {103, ControlKind::Text, "0", 90, 44, 28, 10},
    {104, ControlKind::Button, "~Hinzufügen >", 126, 150, 76, 16},
    {105, ControlKind::Button, "~Entfernen  <", 126, 130, 76, 16},
    {106, ControlKind::Button, "Hi~nzufügen >>", 126, 100, 76, 16},
    {107, ControlKind::Button, "En~tfernen  <<", 126, 80, 76, 16},
    {108, ControlKind::Text, "~Darzustellende Bilder:", 210, 172, 110, 10},
    {109, ControlKind::ListBox, "", 210, 60, 110, 110},
    {110, ControlKind::Text, "Bild~wechsel alle", 126, 30, 80, 10},
    {111, ControlKind::Entry, "", 210, 28, 20, 12, 2},
    {112, ControlKind::Text, "Sek.", 236, 30, 30, 10},
    {1, ControlKind::Button, "~Start!", 8, 6, 56, 16, 0, true},
    {2, ControlKind::Button, "~Abbruch", 72, 6, 56, 16},
    {9999, ControlKind::Button, "~Hilfe", 136, 6, 56, 16},
};

}  // namespace

// The paired buttons mark different letters with the tilde, H and n for adding, E and t for
// removing; keep them distinct when rewording.
const DialogTemplate kDlgSlideShow = {104, "Bildershow...", 328, 186, kControls, std::size(kControls), HELP_SLIDE_SHOW};

}  // namespace kvd
