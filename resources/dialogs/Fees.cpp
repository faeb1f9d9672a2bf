// Dialog 105: the fee parameters of each access.
#include "resources/dialogs/Dialogs.h"

#include <iterator>

#include "resources/HelpTable.h"

namespace kvd {

namespace {

// The entries run from 110 to 116 without a gap across both groups, apart from the ids of their
// labels. In the lower group 113 and 115 form the Normaltarif column at x 120, 114 and 116 the
// Billigtarif column at x 176. Entry 112 is in hundredths of a mark, so 0.23 DM is typed as 23.
// The combo box reaches from 130 to 206, over part of the Telefon group, because its height
// includes the opened list.
const ControlTemplate kControls[] = {
    {101, ControlKind::Text, "Für ~Zugang:", 8, 196, 60, 10},
    {102, ControlKind::ComboBox, "", 72, 130, 160, 76},
    {103, ControlKind::Group, "Telefon", 8, 112, 224, 60},
    {104, ControlKind::Text, "~Normaltarif (8-18 Uhr):", 14, 148, 130, 10},
    {110, ControlKind::Entry, "", 150, 146, 30, 12, 3},
    {105, ControlKind::Text, "~Billigtarif (18-8 Uhr):", 14, 134, 130, 10},
    {111, ControlKind::Entry, "", 150, 132, 30, 12, 3},
    {106, ControlKind::Text, "Gebühr einer Zeit~einheit:", 14, 120, 130, 10},
    {112, ControlKind::Entry, "", 150, 118, 30, 12, 3},
    {107, ControlKind::Text, "DM/100", 186, 120, 40, 10},
    {120, ControlKind::Group, "Datex-J Zeittakt", 8, 30, 224, 76},
    {121, ControlKind::Text, "Normaltarif", 120, 80, 50, 10},
    {122, ControlKind::Text, "Billigtarif", 176, 80, 50, 10},
    {123, ControlKind::Text, "~Dauer der Zeiteinheit:", 14, 64, 100, 10},
    {113, ControlKind::Entry, "", 120, 62, 30, 12, 3},
    {114, ControlKind::Entry, "", 176, 62, 30, 12, 3},
    {124, ControlKind::Text, "~Gebühren/Zeiteinheit:", 14, 46, 100, 10},
    {115, ControlKind::Entry, "", 120, 44, 30, 12, 3},
    {116, ControlKind::Entry, "", 176, 44, 30, 12, 3},
    {125, ControlKind::Text, "Pf.", 210, 46, 20, 10},
    {1, ControlKind::Button, "~OK", 8, 6, 56, 16, 0, true},
    {2, ControlKind::Button, "~Abbruch", 72, 6, 56, 16},
    {9999, ControlKind::Button, "~Hilfe", 136, 6, 56, 16},
};

}  // namespace

// The height must clear the combo box, whose top is at 206.
const DialogTemplate kDlgFees = {105, "Verbindungsgebühren...", 240, 214, kControls, std::size(kControls), HELP_FEES};

}  // namespace kvd
