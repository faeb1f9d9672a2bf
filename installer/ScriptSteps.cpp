/*
 * Carries out the script's preparatory steps: it makes the directories, enters the settings and
 * records the target in the user profile. Settings entries go through the profile functions and
 * need the final flush to be stored.
 */
#include "installer/ScriptSteps.h"

#include <sys/stat.h>

#include "common/platform/Platform.h"
#include "common/profile/ProfileFile.h"

namespace kvd {

void CreateScriptDirectories(const InstallScript& script)
{
    for (const std::string& dir : script.directories) {
        Trace("MakeDir: %s", dir.c_str());
        // Makes one level only, so a parent directory must come earlier in the list than its
        // children.
        mkdir(dir.c_str(), 0755);
    }
}

void WriteScriptSettings(const InstallScript& script, bool existingInstallation)
{
    for (const IniFileSpec& file : script.iniFiles)
        for (const IniEntry& e : file.entries) {
            const char* f = file.path.c_str();
            // Only emptiness matters here; a key present with an empty value is written like a
            // missing one.
            if (existingInstallation && ProfileReadText(e.section.c_str(), e.key.c_str(), "", 1, file.path) != "")
                continue;
            if (ProfileWriteString(e.section.c_str(), e.key.c_str(), e.value.c_str(), f) != PROFILE_OK)
                Trace("Install: %s [%s] %s nicht geschrieben", f, e.section.c_str(), e.key.c_str());
        }
}

bool WriteProgramDirectory(const std::string& targetDir)
{
    return Plat().ProfileWrite("KORVEL", "KORVELDIR", targetDir) &&
           Plat().ProfileWrite("KORVEL", "KORVELINI", targetDir + "KORVEL.INI");
}

bool FlushSettingsFiles() { return ProfileFlushAll() == 1; }

}  // namespace kvd
