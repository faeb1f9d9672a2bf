// Dialogs 300 to 305: the access notebook "Parametereinstellungen" with its
// four pages per access, and the dialogs its buttons open.
#include "resources/dialogs/Dialogs.h"

#include <iterator>

#include "resources/HelpTable.h"

namespace kvd {

namespace {

// The last value of a row, in the order of the titles in row 101, so reordering the tabs means
// changing both. Rows 100, 101 and 9999 leave it out and take the field's default: they belong to
// none of the four pages.
constexpr int kP1 = 1, kP2 = 2, kP3 = 3, kP4 = 4;  // the pages Passwort, Zugang, Modem, Port
constexpr auto T = ControlKind::Text, E = ControlKind::Entry;

// A row holds id, kind, text, x, y, width, height, limit, default-button flag, radio group and
// page. As the page comes last, the three values before it must be written even when they are 0 or
// false. y counts from the bottom edge: Hilfe stands at 8, the upper tabs at 212. The pages use
// the same space, as entry 112 covers 156 to 168 and entry 123 on the next page 154 to 166, so the
// rows of only one page can be shown at a time.
const ControlTemplate kNotebook[] = {
    {100, ControlKind::Tabs, "", 4, 212, 312, 16},
    {101, ControlKind::Tabs, " Passwort | Zugang | Modem | Port ", 4, 194, 312, 16},

    {110, ControlKind::Group, "Nutzungspassword für ", 8, 146, 304, 40, 0, false, 0, kP1},
    {111, T, "Nut~zungspassword für :", 16, 158, 120, 10, 0, false, 0, kP1},
    {112, ControlKind::SecretEntry, "", 140, 156, 160, 12, 99, false, 0, kP1},
    {113, ControlKind::Group, "Änderungspassword für ", 8, 100, 304, 40, 0, false, 0, kP1},
    {114, T, "Än~derungspassword für :", 16, 112, 120, 10, 0, false, 0, kP1},
    {115, ControlKind::SecretEntry, "", 140, 110, 160, 12, 99, false, 0, kP1},
    {116, ControlKind::Group, " Zugang: ", 8, 50, 304, 44, 0, false, 0, kP1},
    {117, ControlKind::Button, "~Neu", 16, 60, 72, 16, 0, false, 0, kP1},
    {118, ControlKind::Button, "Ä~ndern", 96, 60, 72, 16, 0, false, 0, kP1},
    {119, ControlKind::Button, "~Löschen", 176, 60, 72, 16, 0, false, 0, kP1},

    {120, T, "~Anschlußkennung :", 8, 172, 112, 10, 0, false, 0, kP2},
    {121, E, "", 124, 170, 80, 12, 12, false, 0, kP2},
    {122, T, "~Teilnehmernummer :", 8, 156, 112, 10, 0, false, 0, kP2},
    {123, E, "", 124, 154, 120, 12, 20, false, 0, kP2},
    {124, T, "~Mitbenutzernummer :", 8, 140, 112, 10, 0, false, 0, kP2},
    {125, E, "", 124, 138, 40, 12, 4, false, 0, kP2},
    {126, T, "Persönliches ~Kennwort :", 8, 124, 112, 10, 0, false, 0, kP2},
    {127, ControlKind::SecretEntry, "", 124, 122, 80, 12, 8, false, 0, kP2},
    {128, T, "~Folgekommando :", 8, 108, 112, 10, 0, false, 0, kP2},
    {129, E, "", 124, 106, 120, 12, 200, false, 0, kP2},
    {130, ControlKind::Button, "~Dateiname >>", 248, 104, 64, 16, 0, false, 0, kP2},
    {131, ControlKind::Group, "~Quick Login", 8, 64, 150, 32, 0, false, 0, kP2},
    {132, ControlKind::CheckBox, "akti~viert", 16, 72, 100, 12, 0, false, 0, kP2},

    {140, T, "Modem ~Resetkommando :", 8, 176, 120, 10, 0, false, 0, kP3},
    {141, E, "", 132, 174, 180, 12, 252, false, 0, kP3},
    {142, T, "Modem ~Initkommando :", 8, 160, 120, 10, 0, false, 0, kP3},
    {143, E, "", 132, 158, 180, 12, 252, false, 0, kP3},
    {144, T, "Modem ~Anwahlkommando :", 8, 144, 120, 10, 0, false, 0, kP3},
    {145, E, "", 132, 142, 180, 12, 252, false, 0, kP3},
    {146, T, "Modem A~bwahlkommando :", 8, 128, 120, 10, 0, false, 0, kP3},
    {147, E, "", 132, 126, 180, 12, 252, false, 0, kP3},
    {148, T, "Modem ~Verbindungsantwort :", 8, 112, 120, 10, 0, false, 0, kP3},
    {149, E, "", 132, 110, 180, 12, 99, false, 0, kP3},
    {150, T, "Modem ~Fehlerantwort :", 8, 96, 120, 10, 0, false, 0, kP3},
    {151, E, "", 132, 94, 180, 12, 252, false, 0, kP3},
    {152, ControlKind::Group, "B~efehlsabschluß mit :", 8, 50, 150, 40, 0, false, 0, kP3},
    {153, ControlKind::CheckBox, "~Carriage Return", 16, 68, 130, 10, 0, false, 0, kP3},
    {154, ControlKind::CheckBox, "~Linefeed", 16, 56, 130, 10, 0, false, 0, kP3},
    {155, T, "~Wartezeit zwischen den Kommandos:", 8, 32, 150, 10, 0, false, 0, kP3},
    {156, ControlKind::Spin, "", 160, 30, 36, 12, 99, false, 0, kP3},
    {157, T, "Sekunde(n)", 200, 32, 60, 10, 0, false, 0, kP3},
    {158, ControlKind::Button, "~Modemliste...", 232, 56, 80, 16, 0, false, 0, kP3},

    {160, T, "~Portname :", 8, 176, 88, 10, 0, false, 0, kP4},
    {161, ControlKind::EntryCombo, "", 100, 174, 200, 12, 99, false, 0, kP4},
    {162, T, "~Bits pro. Sek :", 8, 160, 88, 10, 0, false, 0, kP4},
    {163, ControlKind::ComboBox, "", 100, 158, 140, 12, 0, false, 0, kP4},
    {164, T, "~Anwahlformat :", 8, 144, 88, 10, 0, false, 0, kP4},
    {165, ControlKind::ComboBox, "", 100, 142, 140, 12, 0, false, 0, kP4},
    {166, T, "~Sendeformat :", 8, 128, 88, 10, 0, false, 0, kP4},
    {167, ControlKind::ComboBox, "", 100, 126, 140, 12, 0, false, 0, kP4},
    {168, ControlKind::CheckBox, "DCD ~Unterstützung aktiv", 8, 106, 150, 12, 0, false, 0, kP4},
    {169, T, "~Timeout :", 8, 88, 88, 10, 0, false, 0, kP4},
    {170, ControlKind::Spin, "", 100, 86, 40, 12, 999, false, 0, kP4},
    {171, T, "Sek.", 144, 88, 30, 10, 0, false, 0, kP4},
    {172, T, "An~wahlversuche:", 8, 70, 88, 10, 0, false, 0, kP4},
    {173, ControlKind::Spin, "", 100, 68, 40, 12, 99, false, 0, kP4},
    {174, ControlKind::Button, "~UART Setup...", 232, 68, 80, 16, 0, false, 0, kP4},

    {9999, ControlKind::Button, "~Hilfe", 240, 8, 72, 16},
};

// Entry 101 takes the name, list 103 the access whose parameters are taken over. The limit of 22
// equals that of entry 103 in kRenameAccess; if it were raised only here, a name could be created
// that is too long to type when renaming.
const ControlTemplate kNewAccess[] = {
    {100, T, "Name :", 8, 92, 60, 10},
    {101, E, "", 72, 90, 120, 12, 22},
    {102, T, "Parameter von:", 8, 76, 80, 10},
    {103, ControlKind::ListBox, "", 8, 28, 184, 46},
    {1, ControlKind::Button, "~OK", 8, 6, 56, 16, 0, true},
    {2, ControlKind::Button, "~Abbruch", 72, 6, 56, 16},
};

// Text 101 is empty in the template and has to be filled with the old name at run time. Ids do not
// carry over from kNewAccess: there 101 is the entry and 103 the list, here 103 is the entry.
const ControlTemplate kRenameAccess[] = {
    {100, T, "Alter Name :", 8, 52, 70, 10},
    {101, T, "", 82, 52, 120, 10},
    {102, T, "~Neuer Name :", 8, 34, 70, 10},
    {103, E, "", 82, 32, 120, 12, 22},
    {1, ControlKind::Button, "~OK", 8, 6, 56, 16, 0, true},
    {2, ControlKind::Button, "~Abbruch", 72, 6, 56, 16},
};

// The password is asked for once; there is no row for the old one or for a repetition.
const ControlTemplate kChangePassword[] = {
    {101, T, "~Passwort :", 8, 34, 60, 10},
    {102, ControlKind::SecretEntry, "", 72, 32, 128, 12, 100},
    {1, ControlKind::Button, "~OK", 8, 6, 56, 16, 0, true},
    {2, ControlKind::Button, "~Abbruch", 72, 6, 56, 16},
};

// Übernehmen has id 1, which is OK in the other dialogs, so it is the confirming button whatever
// its text says.
const ControlTemplate kModemList[] = {
    {101, ControlKind::ListBox, "", 8, 28, 224, 100},
    {1, ControlKind::Button, "~Übernehmen", 8, 6, 64, 16, 0, true},
    {2, ControlKind::Button, "~Abbruch", 80, 6, 56, 16},
};

// The last value is the radio group: 101 to 104 share 1, and 106 and 107 share 2, so a receive
// size and a send size can be chosen side by side. With one common number the six would exclude
// each other. 1, 4, 8 and 14 bytes are the receive trigger levels of a 16550 UART, 16 bytes the
// size of its transmit FIFO. Text 110 is empty and keeps the space from 28 to 94 free for text set
// at run time.
const ControlTemplate kFifo[] = {
    {100, ControlKind::Group, "~Empfangsbuffer", 8, 100, 110, 64},
    {101, ControlKind::Radio, "1 Byte", 16, 142, 90, 10, 0, false, 1},
    {102, ControlKind::Radio, "4 Bytes", 16, 130, 90, 10, 0, false, 1},
    {103, ControlKind::Radio, "8 Bytes", 16, 118, 90, 10, 0, false, 1},
    {104, ControlKind::Radio, "14 Bytes", 16, 106, 90, 10, 0, false, 1},
    {105, ControlKind::Group, "~Sendebuffer", 126, 124, 110, 40},
    {106, ControlKind::Radio, "1 Byte", 134, 142, 90, 10, 0, false, 2},
    {107, ControlKind::Radio, "16 Bytes", 134, 130, 90, 10, 0, false, 2},
    {110, ControlKind::Text, "", 8, 28, 228, 66},
    {1, ControlKind::Button, "~OK", 8, 6, 56, 16, 0, true},
    {2, ControlKind::Button, "~Abbruch", 72, 6, 56, 16},
    {3, ControlKind::Button, "~Test", 136, 6, 56, 16},
};

}  // namespace

// The values are id, title, width, height, rows, row count and help topic. std::size takes the
// count from the array, so a new row needs no change here unless it reaches past 320 by 232.
const DialogTemplate kDlgAccessNotebook = {300,       "Parametereinstellungen", 320,          232,
                                           kNotebook, std::size(kNotebook),     HELP_ACCESSES};
const DialogTemplate kDlgNewAccess = {301,        "Neuer Zugang...",     200,          108,
                                      kNewAccess, std::size(kNewAccess), HELP_ACCESSES};
const DialogTemplate kDlgRenameAccess = {302,           "Zugangsname ändern...",  210,          68,
                                         kRenameAccess, std::size(kRenameAccess), HELP_ACCESSES};
// The help topic is the one for passwords, not the access topic of the other five dialogs here.
const DialogTemplate kDlgChangePassword = {
    303, "Änderungspasswort...", 208, 54, kChangePassword, std::size(kChangePassword), HELP_PASSWORDS};
const DialogTemplate kDlgModemList = {304, "Modemliste...", 240, 134, kModemList, std::size(kModemList), HELP_ACCESSES};
// The Sendebuffer group ends at 126 + 110 = 236, which leaves a margin of 8 at the right.
const DialogTemplate kDlgFifo = {305, "FIFO Buffereinstellungen", 244, 170, kFifo, std::size(kFifo), HELP_ACCESSES};

}  // namespace kvd
