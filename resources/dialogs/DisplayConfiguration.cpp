// Dialog 102: which accessory windows are shown, the text colour adjustment and
// the terminal mode's character table.
#include "resources/dialogs/Dialogs.h"

#include <iterator>

#include "resources/HelpTable.h"

namespace kvd {

namespace {

// The two fonts are check boxes, not radio buttons with a common group number, so the template
// itself lets both or neither be ticked; a rule between them has to come from the code that runs
// the dialog. Ids do not follow the layout: 101 is the lowest check box.
const ControlTemplate kControls[] = {
    {110, ControlKind::Group, "Darstellen...", 8, 74, 104, 60},
    {103, ControlKind::CheckBox, "~Ikonenleiste", 16, 108, 88, 10},
    {104, ControlKind::CheckBox, "~Statuszeile", 16, 96, 88, 10},
    {105, ControlKind::CheckBox, "~Tastenblock", 16, 84, 88, 10},
    {111, ControlKind::Group, "Terminal Modus", 120, 74, 104, 60},
    {106, ControlKind::CheckBox, "I~BM Font", 128, 108, 88, 10},
    {107, ControlKind::CheckBox, "~DIN Font", 128, 96, 88, 10},
    {112, ControlKind::Group, "Darstellung...", 8, 30, 216, 40},
    {101, ControlKind::CheckBox, "Te~xt-Farbanpassung ein.", 16, 40, 200, 10},
    {1, ControlKind::Button, "~OK", 8, 6, 56, 16, 0, true},
    {2, ControlKind::Button, "~Abbruch", 72, 6, 56, 16},
    {9999, ControlKind::Button, "~Hilfe", 136, 6, 56, 16},
};

}  // namespace

// The right-hand groups end at 224 and the upper ones at 134, which leaves a margin of 8 on both
// sides.
const DialogTemplate kDlgDisplayConfiguration = {102,       "Anzeige konfigurieren...", 232,         142,
                                                 kControls, std::size(kControls),       HELP_DISPLAY};

}  // namespace kvd
