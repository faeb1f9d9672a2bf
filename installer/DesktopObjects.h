// The desktop folders and program objects the script names.
#pragma once

#include "installer/InstallScript.h"

namespace kvd {

// Creates the folders, then the objects, through the platform's desktop.
// A settings text is a list of KEY=VALUE items separated by ';': OBJECTID
// names a folder, EXENAME and PARAMETERS an object's program and argument.
void CreateDesktopObjects(const InstallScript& script);

// The value of one KEY=VALUE item of a settings text, or "".
std::string SettingValue(const std::string& settings, const std::string& key);

}  // namespace kvd
