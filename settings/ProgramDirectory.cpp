/*
 * Settles two paths in the shared settings, first from the user profile and otherwise from a
 * dialog or a default. FindProgramDirectory must run before FindSettingsFile, whose fallback is
 * built on the directory found. An accepted dialog entry sets both paths and stores them in the
 * profile for the next start.
 */
#include "settings/ProgramDirectory.h"

#include <unistd.h>

#include "common/platform/Platform.h"
#include "settings/SystemSettings.h"

namespace kvd {

namespace {

intptr_t ProgramDirectoryProc(DialogContext& dialog, DialogEvent event, int controlId, intptr_t)
{
    if (event != DLG_COMMAND) return 0;
    // OK closes the dialog even for an unusable entry; the result 0 then equals a cancel.
    if (controlId == PD_OK)
        dialog.Dismiss(AcceptProgramDirectory(dialog.ControlText(PD_ENTRY)) ? 1 : 0);
    else if (controlId == PD_CANCEL)
        dialog.Dismiss(0);
    // "~Hilfe" keeps the dialog open without effect: the help instance comes after the settings.
    return 1;
}

}  // namespace

bool AcceptProgramDirectory(std::string dir)
{
    if (dir.empty()) return false;
    if (dir.back() != '/') dir += '/';
    std::string ini = dir + "KORVEL.INI";
    // Tested before anything is stored, so a rejected directory leaves profile and settings as
    // they were.
    if (access(ini.c_str(), F_OK) != 0 || access(ini.c_str(), W_OK) != 0) return false;
    Plat().ProfileWrite(kProfileApp, kProfileDirKey, dir);
    Plat().ProfileWrite(kProfileApp, kProfileIniKey, ini);
    Sys().programDir = dir;
    Sys().iniFile = ini;
    return true;
}

bool FindProgramDirectory()
{
    std::string dir = Plat().ProfileQuery(kProfileApp, kProfileDirKey, kProfileMissing);
    if (!dir.empty() && dir != kProfileMissing) {
        Sys().programDir = dir;
        return true;
    }
    return Plat().RunDialog(DLG_PROGRAM_DIRECTORY, ProgramDirectoryProc) == 1;
}

void FindSettingsFile()
{
    std::string ini = Plat().ProfileQuery(kProfileApp, kProfileIniKey, kProfileMissing);
    Sys().iniFile = ini.empty() || ini == kProfileMissing ? Sys().programDir + "KORVEL.INI" : ini;
}

}  // namespace kvd
