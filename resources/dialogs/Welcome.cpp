// The welcome dialog shown while the program starts: the logo over one line.
#include "resources/dialogs/Dialogs.h"

#include <iterator>

namespace kvd {

namespace {

const ControlTemplate kWideControls[] = {
    {1, ControlKind::Picture, "210", 10, 30, 300, 120},
    {2, ControlKind::Text, "Willkommen zu KORVEL Datex-J und KVD!", 10, 8, 300, 14},
};

const ControlTemplate kNarrowControls[] = {
    {1, ControlKind::Picture, "210", 8, 28, 220, 90},
    {2, ControlKind::Text, "Willkommen zu KORVEL Datex-J und KVD!", 8, 6, 220, 14},
};

}  // namespace

const DialogTemplate kDlgWelcome = {250, "", 320, 160, kWideControls, std::size(kWideControls)};
const DialogTemplate kDlgWelcomeNarrow = {260, "", 236, 126, kNarrowControls, std::size(kNarrowControls)};

}  // namespace kvd
