// Dialog 114: the connection log.
#include "resources/dialogs/Dialogs.h"

#include <iterator>

#include "resources/HelpTable.h"

namespace kvd {

namespace {

// The four headings at y 186 are plain texts just above the list, which ends at 50 + 134 = 184.
// They are not part of it, so moving a heading does not move the matching column in the list's
// lines.
const ControlTemplate kControls[] = {
    {110, ControlKind::Text, "Name:", 8, 186, 60, 10},
    {111, ControlKind::Text, "Datum/Uhrzeit:", 68, 186, 70, 10},
    {112, ControlKind::Text, "Dauer:", 150, 186, 40, 10},
    {113, ControlKind::Text, "Telefon & Datex j :", 196, 186, 120, 10},
    {102, ControlKind::ListBox, "", 8, 50, 320, 134},
    {103, ControlKind::CheckBox, "Bei ~Programmende automatisch speichern.", 8, 30, 240, 12},
    {1, ControlKind::Button, "~OK", 8, 6, 56, 16, 0, true},
    {2, ControlKind::Button, "~Abbruch", 72, 6, 56, 16},
    {104, ControlKind::Button, "~Löschen", 136, 6, 56, 16},
    {105, ControlKind::Button, "~Speichern", 200, 6, 56, 16},
    {9999, ControlKind::Button, "~Hilfe", 264, 6, 56, 16},
};

}  // namespace

// The help topic is shared with the fee dialog, 105.
const DialogTemplate kDlgConnectionLog = {114,       "Verbindungsdaten...", 336,      204,
                                          kControls, std::size(kControls),  HELP_FEES};

}  // namespace kvd
