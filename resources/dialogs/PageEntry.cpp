// Dialog 169: one page directory entry; the owner sets its title.
#include "resources/dialogs/Dialogs.h"

#include <iterator>

#include "resources/HelpTable.h"

namespace kvd {

namespace {

// Labels have the even ids, entries the odd ones: 101 is the page name, 103 the page number. Both
// have the same limit, 89, and both can be edited.
const ControlTemplate kControls[] = {
    {100, ControlKind::Text, "Seitenname:", 8, 62, 70, 10},   {101, ControlKind::Entry, "", 80, 60, 160, 12, 89},
    {102, ControlKind::Text, "Seitennummer:", 8, 42, 70, 10}, {103, ControlKind::Entry, "", 80, 40, 160, 12, 89},
    {1, ControlKind::Button, "~OK", 8, 6, 56, 16, 0, true},   {2, ControlKind::Button, "~Abbruch", 72, 6, 56, 16},
    {9999, ControlKind::Button, "~Hilfe", 136, 6, 56, 16},
};

}  // namespace

// The help topic is that of the page directory, dialog 167.
const DialogTemplate kDlgPageEntry = {
    169, "Seiteneintrag ändern...", 250, 82, kControls, std::size(kControls), HELP_PAGE_DIRECTORY};

}  // namespace kvd
