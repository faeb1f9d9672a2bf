// The steps the installer takes before it copies any file: directories,
// settings files and the user profile, all complete before the first copy.
#pragma once

#include <string>

#include "installer/InstallScript.h"

namespace kvd {

// Makes each directory of the script; one that exists or cannot be made is
// left as it is.
void CreateScriptDirectories(const InstallScript& script);

// Writes the settings files' entries. Over an existing installation a key that
// the file already has keeps the user's value. Nothing reaches the disk before
// FlushSettingsFiles.
void WriteScriptSettings(const InstallScript& script, bool existingInstallation);

// KORVELDIR and KORVELINI of the user profile name the target directory.
bool WriteProgramDirectory(const std::string& targetDir);

// Writes every settings file; false when one could not be written.
bool FlushSettingsFiles();

}  // namespace kvd
