// Dialog 200: the template of the program's file selection dialog. Its title
// and the text of the OK button are replaced by the messages the caller
// names; the dialog fills the directory line and the two lists.
#include "resources/dialogs/Dialogs.h"

#include <iterator>

#include "resources/HelpTable.h"

namespace kvd {

namespace {

const ControlTemplate kControls[] = {
    {101, ControlKind::Text, "Datei~name:", 8, 174, 284, 10},
    {102, ControlKind::Entry, "", 8, 160, 284, 12, 255},
    {103, ControlKind::Text, "", 8, 144, 284, 10},  // the current directory
    {104, ControlKind::Text, "~Verzeichnisse:", 8, 130, 136, 10},
    {105, ControlKind::ListBox, "", 8, 30, 136, 98},
    {106, ControlKind::Text, "~Dateien:", 156, 130, 136, 10},
    {107, ControlKind::ListBox, "", 156, 30, 136, 98},
    {1, ControlKind::Button, "~OK", 8, 6, 60, 16, 0, true},
    {2, ControlKind::Button, "~Abbruch", 76, 6, 60, 16},
    {9999, ControlKind::Button, "~Hilfe", 144, 6, 60, 16},
};

}  // namespace

const DialogTemplate kDlgFileOpen = {200, "Datei öffnen ", 300, 192, kControls, std::size(kControls), HELP_FILE_DIALOG};

}  // namespace kvd
