// Dialogs 310 to 313: the context-password notebook "Kontextsensitive
// Passwortverwaltung", its new and rename dialogs, and the dialog that sets a
// password for the page on screen.
#include "resources/dialogs/Dialogs.h"

#include <iterator>

#include "resources/HelpTable.h"

namespace kvd {

namespace {

constexpr auto T = ControlKind::Text, E = ControlKind::Entry;

// The tab row has no titles here, so they must be set at run time. No row names a page, unlike in
// the access notebook: one set of fields serves whichever tab is chosen. The spins have the limits
// 25 for the line and 79 for the column; the rows state no lower bound. There is no OK or Abbruch
// row.
const ControlTemplate kNotebook[] = {
    {100, ControlKind::Tabs, "", 4, 180, 272, 16},
    {101, T, "~Password :", 8, 160, 90, 10},
    {102, ControlKind::SecretEntry, "", 104, 158, 120, 12, 29},
    {103, ControlKind::CheckBox, "Automatisch ~versenden", 8, 140, 160, 12},
    {104, ControlKind::Group, "Kontextwerte", 8, 50, 264, 84},
    {105, T, "~Zeile :", 16, 112, 84, 10},
    {106, ControlKind::Spin, "", 104, 110, 40, 12, 25},
    {107, T, "~Spalte :", 16, 96, 84, 10},
    {108, ControlKind::Spin, "", 104, 94, 40, 12, 79},
    {109, T, "An~bietername :", 16, 80, 84, 10},
    {110, E, "", 104, 78, 160, 12, 29},
    {111, T, "Seitenn~ummer :", 16, 64, 84, 10},
    {112, E, "", 104, 62, 80, 12, 29},
    {113, ControlKind::Button, "~Neu", 8, 26, 64, 16},
    {114, ControlKind::Button, "~Löschen", 80, 26, 64, 16},
    {115, ControlKind::Button, "Änd~ern", 152, 26, 64, 16},
    {9999, ControlKind::Button, "~Hilfe", 208, 6, 64, 16},
};

// Ids and positions are those of the new-access dialog, 301: 101 is the name, 103 the list of
// entries to take parameters from. Only the limit of the name differs.
const ControlTemplate kNewEntry[] = {
    {100, T, "Name :", 8, 92, 60, 10},
    {101, E, "", 72, 90, 120, 12, 20},
    {102, T, "Parameter von:", 8, 76, 80, 10},
    {103, ControlKind::ListBox, "", 8, 28, 184, 46},
    {1, ControlKind::Button, "~OK", 8, 6, 56, 16, 0, true},
    {2, ControlKind::Button, "~Abbruch", 72, 6, 56, 16},
};

// Text 101 is empty and has to be filled with the old name at run time; 103 takes the new one.
const ControlTemplate kRenameEntry[] = {
    {100, T, "Alter Passwortname:", 8, 52, 90, 10},         {101, T, "", 102, 52, 120, 10},
    {102, T, "Neuer Passwortname:", 8, 34, 90, 10},         {103, E, "", 102, 32, 120, 12, 22},
    {1, ControlKind::Button, "~OK", 8, 6, 56, 16, 0, true}, {2, ControlKind::Button, "~Abbruch", 72, 6, 56, 16},
};

// Here 101 is the password and 103 its name, while in kNewEntry 101 is the name. Mixing up the ids
// would put a password into a readable field.
const ControlTemplate kSetPassword[] = {
    {100, T, "~Password :", 8, 52, 100, 10},
    {101, ControlKind::SecretEntry, "", 112, 50, 120, 12, 127},
    {102, T, "Pa~sswordbezeichnung :", 8, 34, 100, 10},
    {103, E, "", 112, 32, 120, 12, 127},
    {1, ControlKind::Button, "~OK", 8, 6, 56, 16, 0, true},
    {2, ControlKind::Button, "~Abbruch", 72, 6, 56, 16},
};

}  // namespace

// All four dialogs share the password help topic, which dialog 303 uses too.
const DialogTemplate kDlgContextNotebook = {
    310, "Kontextsensitive Passwortverwaltung", 280, 200, kNotebook, std::size(kNotebook), HELP_PASSWORDS};
const DialogTemplate kDlgNewContextPassword = {311,       "Neues Passwort einrichten", 200,           108,
                                               kNewEntry, std::size(kNewEntry),        HELP_PASSWORDS};
// The wider labels push the fields to x 102, so they end at 222 and the width is 230, not the 210
// of dialog 302.
const DialogTemplate kDlgRenameContextPassword = {312,          "Passwortname Ändern",   230,           68,
                                                  kRenameEntry, std::size(kRenameEntry), HELP_PASSWORDS};
const DialogTemplate kDlgSetContextPassword = {313,          "Neues Password festlegen...", 240,           68,
                                               kSetPassword, std::size(kSetPassword),       HELP_PASSWORDS};

}  // namespace kvd
