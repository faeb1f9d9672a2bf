// Finding the program directory and the settings file through the user
// profile, asking the user for the directory when the profile has none.
#pragma once

#include <string>

namespace kvd {

constexpr const char* kProfileApp = "KORVEL";
constexpr const char* kProfileDirKey = "KORVELDIR";
constexpr const char* kProfileIniKey = "KORVELINI";
constexpr const char* kProfileMissing = "MIST";  // what the profile gives for a missing key

// Controls of the program-directory dialog (resources/dialogs/ProgramDirectory.cpp).
enum : int {
    DLG_PROGRAM_DIRECTORY = 240,
    PD_OK = 1,
    PD_CANCEL = 2,
    PD_ENTRY = 102,
    PD_HELP = 9999,
};

// Sets the program directory from the profile or, when it has none, from the
// dialog; false when the dialog was cancelled or named no usable directory.
bool FindProgramDirectory();
// Sets the settings file from the profile, or the program directory's KORVEL.INI.
void FindSettingsFile();
// The dialog's OK: true when dir holds a writable KORVEL.INI, which is then
// recorded in the profile and taken as program directory and settings file.
bool AcceptProgramDirectory(std::string dir);

}  // namespace kvd
