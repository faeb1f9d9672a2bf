// The installer's dialogs: the target directory, the progress of copying and
// a missing source file. They run in the installer only; their ids keep clear
// of the main program's, and their help comes from the installer's own help
// library, which the dialog procedures open.
#include "resources/dialogs/Dialogs.h"

#include <iterator>

namespace kvd {

namespace {

#define INSTALL_TITLE "KORVEL  Datex-J & KVD für Linux Installation"

const ControlTemplate kTargetControls[] = {
    {101, ControlKind::Text,
     "Bitte geben Sie Laufwerk und Installationspfad für KORVEL  Datex-J & KVD für Linux ein :", 8, 62, 376, 10},
    {103, ControlKind::Text, "Installationspfad :", 8, 44, 80, 10},
    {102, ControlKind::Entry, "", 92, 42, 292, 12, 130},
    {1, ControlKind::Button, "~OK", 8, 6, 64, 16, 0, true},
    {2, ControlKind::Button, "~Abbruch", 80, 6, 64, 16},
    {9999, ControlKind::Button, "~Hilfe", 152, 6, 64, 16},
};

const ControlTemplate kProgressControls[] = {
    {101, ControlKind::Text, "Kopiere :", 8, 58, 40, 10}, {102, ControlKind::Text, "", 52, 58, 300, 10},
    {103, ControlKind::Text, "nach :", 8, 42, 40, 10},    {104, ControlKind::Text, "", 52, 42, 300, 10},
    {2, ControlKind::Button, "~Abbruch", 8, 6, 64, 16},   {9999, ControlKind::Button, "~Info", 80, 6, 64, 16},
};

const ControlTemplate kMissingControls[] = {
    {101, ControlKind::Text, "Die Datei:", 8, 84, 280, 10},
    {102, ControlKind::Text, "", 8, 72, 280, 10},
    {103, ControlKind::Text, "wurde nicht gefunden !", 8, 60, 280, 10},
    {104, ControlKind::Text, "Bitte legen Sie die entsprechende Diskette ein, oder geben Sie den Zugriffspfad an", 8,
     42, 344, 10},
    {1, ControlKind::Button, "~OK", 8, 6, 64, 16, 0, true},
    {3, ControlKind::Button, "~Ignorieren", 80, 6, 64, 16},
    {4, ControlKind::Button, "~Verzeichnis", 152, 6, 64, 16},
    {9999, ControlKind::Button, "~Hilfe", 224, 6, 64, 16},
};

}  // namespace

const DialogTemplate kDlgInstallTarget = {9100, INSTALL_TITLE, 392, 80, kTargetControls, std::size(kTargetControls)};
const DialogTemplate kDlgInstallProgress = {9200, INSTALL_TITLE,     360,
                                            76,   kProgressControls, std::size(kProgressControls)};
const DialogTemplate kDlgInstallMissing = {9300, INSTALL_TITLE,    360,
                                           100,  kMissingControls, std::size(kMissingControls)};

}  // namespace kvd
