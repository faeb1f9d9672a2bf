// Dialog 280: the product information box of the help menu, the logo over
// two lines about the program.
#include "resources/dialogs/Dialogs.h"

#include <iterator>

namespace kvd {

namespace {

const ControlTemplate kControls[] = {
    {10, ControlKind::Picture, "210", 10, 64, 240, 120},
    {11, ControlKind::Text, "KORVEL Datex-J & KVD", 10, 48, 240, 10},
    {12, ControlKind::Text, "Bildschirmtext über Datex-J", 10, 36, 240, 10},
    {1, ControlKind::Button, "~OK", 100, 8, 60, 16, 0, true},
};

}  // namespace

const DialogTemplate kDlgProductInfo = {280, "Produktinformation", 260, 192, kControls, std::size(kControls)};

}  // namespace kvd
