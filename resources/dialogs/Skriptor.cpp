// SKRIPTOR's two dialogs. They run in the converter only; their ids keep
// clear of the main program's.
#include "resources/dialogs/Dialogs.h"

#include <iterator>

namespace kvd {

namespace {

// Lays out the converter's two dialogs as constant tables: one to choose the macro and Rexx files,
// one to show progress. Vertical positions count up from the bottom edge, so the button row at 6
// is the lowest. Each template points at its table and takes the row count from it, so a new row
// needs no count changed.
const ControlTemplate kMainControls[] = {
    {110, ControlKind::Text, "Makrodateiname:", 8, 88, 80, 10},
    {101, ControlKind::Entry, "", 8, 74, 250, 12, 255},
    {102, ControlKind::Button, "~Makrodatei >>", 264, 72, 88, 16},
    {111, ControlKind::Text, "Rexxdateiname :", 8, 58, 80, 10},
    {103, ControlKind::Entry, "", 8, 44, 250, 12, 255},
    {104, ControlKind::Button, "~Rexxdatei >>", 264, 42, 88, 16},
    {105, ControlKind::CheckBox, "Rexxdatei in die ~WPS aufnehmen", 8, 26, 250, 12},
    {1, ControlKind::Button, "~Konvertieren", 8, 6, 80, 16, 0, true},
    {2, ControlKind::Button, "~Beenden", 96, 6, 64, 16},
    {9999, ControlKind::Button, "~Hilfe", 168, 6, 64, 16},
};

// Each label at 8 shares its height with a value at 72. The values start empty, or at "0" for the
// line, and 72 + 280 leaves 8 of the 360 units as right margin.
const ControlTemplate kProgressControls[] = {
    {210, ControlKind::Text, "Makrodatei:", 8, 48, 60, 10}, {201, ControlKind::Text, "", 72, 48, 280, 10},
    {211, ControlKind::Text, "Rexxdatei:", 8, 34, 60, 10},  {202, ControlKind::Text, "", 72, 34, 280, 10},
    {212, ControlKind::Text, "Zeile :", 8, 18, 60, 10},     {203, ControlKind::Text, "0", 72, 18, 60, 10},
};

}  // namespace

const DialogTemplate kDlgSkriptor = {8100, "Makro Konvertierung", 360, 104, kMainControls, std::size(kMainControls)};
const DialogTemplate kDlgSkriptorProgress = {8120, "Makro Konvertierung", 360,
                                             62,   kProgressControls,     std::size(kProgressControls)};

}  // namespace kvd
