// Dialog 110: a running telesoftware or FIF download, with its progress bar.
#include "resources/dialogs/Dialogs.h"

#include <iterator>

#include "resources/HelpTable.h"

namespace kvd {

namespace {

// Coordinates count from the lower left, so rows with a higher y stand higher. Captions stand
// beside or above separate text controls, which start empty except for the file name. The slider's
// ends meet its scale: it runs from y 36 to 136, where the 0% label begins and the 100% label (126
// + 10) ends, so move them together.
const ControlTemplate kControls[] = {
    {100, ControlKind::Text, "Dateiname :", 8, 150, 70, 10},
    {101, ControlKind::Text, "UNBENANNT.BIN", 80, 150, 170, 10},
    {112, ControlKind::Text, "Dateilänge :", 8, 134, 70, 10},
    {113, ControlKind::Text, "", 80, 134, 70, 10},
    {114, ControlKind::Text, "Aktuell :", 8, 120, 70, 10},
    {115, ControlKind::Text, "", 80, 120, 70, 10},
    {116, ControlKind::Text, "CPS :", 8, 106, 70, 10},
    {117, ControlKind::Text, "", 80, 106, 70, 10},
    {118, ControlKind::Text, "Gesammtzeit :", 8, 92, 70, 10},
    {119, ControlKind::Text, "", 80, 92, 70, 10},
    {120, ControlKind::Text, "Restzeit :", 8, 78, 70, 10},
    {121, ControlKind::Text, "", 80, 78, 70, 10},
    {131, ControlKind::Text, "Übertragungsprotokoll :", 8, 56, 140, 10},
    {132, ControlKind::Text, "", 8, 42, 150, 10},
    {122, ControlKind::Text, "100%", 186, 126, 26, 10},
    {123, ControlKind::Text, "50%", 186, 94, 26, 10},
    {124, ControlKind::Text, "0%", 186, 36, 26, 10},
    {111, ControlKind::Slider, "", 216, 36, 28, 100, 1000},
    {2, ControlKind::Button, "Abbruch", 8, 6, 64, 16},
    {130, ControlKind::Button, "Weiter >> #", 80, 6, 72, 16},
    {9999, ControlKind::Button, "~Hilfe", 160, 6, 56, 16},
};

}  // namespace

// std::size takes the count from the table, so an added control is included by itself, but it must
// fit 256 by 166; the top row already reaches y 160.
const DialogTemplate kDlgTransfer = {110,       "Datenübertragung...", 256,           166,
                                     kControls, std::size(kControls),  HELP_TRANSFER, true};

}  // namespace kvd
