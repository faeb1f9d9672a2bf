// Dialog 100, the printer setup, and dialog 186, printing the page.
#include "resources/dialogs/Dialogs.h"

#include <iterator>

namespace kvd {

namespace {

// Konfigurieren has id 103, so it is told apart from OK and Abbruch and need not end the dialog.
const ControlTemplate kSetupControls[] = {
    {110, ControlKind::Text, "~Verfügbare Drucker:", 8, 110, 200, 10},
    {101, ControlKind::ListBox, "", 8, 30, 240, 78},
    {1, ControlKind::Button, "~OK", 8, 6, 56, 16, 0, true},
    {2, ControlKind::Button, "~Abbruch", 68, 6, 56, 16},
    {103, ControlKind::Button, "~Konfigurieren...", 128, 6, 72, 16},
    {9999, ControlKind::Button, "~Hilfe", 204, 6, 44, 16},
};

// Controls that take or show a value have the ids 201 to 208, their labels and the group 210 to
// 216. Text 201 is empty and has to be given the printer's name at run time. The margins allow two
// characters, so 99 mm is the most that can be typed. Text and Grafik share radio group 1 and
// exclude each other.
const ControlTemplate kPrintControls[] = {
    {210, ControlKind::Text, "Drucker:", 8, 150, 50, 10},
    {201, ControlKind::Text, "", 60, 150, 200, 10},
    {211, ControlKind::Text, "Formatauswahl:", 8, 136, 100, 10},
    {202, ControlKind::ListBox, "", 8, 76, 120, 58},
    {212, ControlKind::Text, "Links:", 140, 120, 40, 10},
    {203, ControlKind::Entry, "", 182, 118, 24, 12, 2},
    {213, ControlKind::Text, "mm.", 210, 120, 20, 10},
    {214, ControlKind::Text, "Oben:", 140, 102, 40, 10},
    {204, ControlKind::Entry, "", 182, 100, 24, 12, 2},
    {215, ControlKind::Text, "mm.", 210, 102, 20, 10},
    {216, ControlKind::Group, "Drucken als:", 140, 62, 120, 34},
    {205, ControlKind::Radio, "~Text", 148, 74, 50, 12, 0, false, 1},
    {206, ControlKind::Radio, "~Grafik", 200, 74, 56, 12, 0, false, 1},
    {207, ControlKind::CheckBox, "Das ~Seitenverhältnis beibehalten.", 8, 46, 250, 12},
    {208, ControlKind::CheckBox, "~Nur den selektierten Bereich drucken.", 8, 30, 250, 12},
    {1, ControlKind::Button, "~OK", 8, 6, 56, 16, 0, true},
    {2, ControlKind::Button, "~Abbruch", 68, 6, 56, 16},
    {9999, ControlKind::Button, "~Hilfe", 128, 6, 56, 16},
};

}  // namespace

// The help topics of both dialogs are plain numbers, as HelpTable.h is not included here; a
// renumbered topic has to be changed by hand.
const DialogTemplate kDlgPrinterSetup = {
    100, "Drucker einrichten... ", 256, 126, kSetupControls, std::size(kSetupControls), 3500};
const DialogTemplate kDlgPrintPage = {
    186, "Dekoderseite drucken...", 268, 164, kPrintControls, std::size(kPrintControls), 3400};

}  // namespace kvd
