// Dialog 240: asking for the program directory when the user profile does not
// name one. It runs before the help instance exists, so it names no help panel.
#include "resources/dialogs/Dialogs.h"

#include <iterator>

namespace kvd {

namespace {

const ControlTemplate kControls[] = {
    {101, ControlKind::Text, "Bitte geben Sie den Installationspfad von KORVEL Datex-J & KVD ein !", 8, 52, 284, 10},
    {102, ControlKind::Entry, "", 8, 32, 284, 12, 253},
    {1, ControlKind::Button, "~OK", 8, 6, 64, 16, 0, true},
    {2, ControlKind::Button, "~Abbruch", 80, 6, 64, 16},
    {9999, ControlKind::Button, "~Hilfe", 152, 6, 64, 16},
};

}  // namespace

const DialogTemplate kDlgProgramDirectory = {
    240, "KORVEL Datex-J &  KVD Programmpfad...", 300, 72, kControls, std::size(kControls)};

}  // namespace kvd
