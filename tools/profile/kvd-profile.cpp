// kvd-profile: reads and writes the user profile from the shell, so that set-up
// scripts can point the program at its directory.
#include <cstdio>
#include <string>

#include "common/platform/UserProfile.h"

int main(int argc, char** argv)
{
    // Found before the verb is looked at, because the usage text shows the path too.
    const std::string path = kvd::DefaultUserProfilePath();
    const std::string verb = argc > 1 ? argv[1] : "";
    // argc counts the program's own name, so get takes exactly two words and set three; a value
    // with spaces must be quoted in the shell. Anything else ends in the usage text.
    if (verb == "get" && argc == 4) {
        // The last argument is the default, so an entry that is not there prints an empty line and
        // still returns 0.
        std::printf("%s\n", kvd::UserProfileQuery(path, argv[2], argv[3], "").c_str());
        return 0;
    }
    if (verb == "set" && argc == 5) {
        // Checked before writing so that scripts can tell a refused entry, exit code 2, from a
        // file that could not be written, exit code 1.
        if (!kvd::UserProfileEntryAllowed(argv[2], argv[3], argv[4])) {
            std::fprintf(stderr,
                         "kvd-profile: nicht gespeichert: Zeilenenden, \"[\" und \"]\" in der Anwendung, "
                         "\"=\" im Schlüssel und ein leerer Schlüssel sind nicht erlaubt\n");
            return 2;
        }
        if (kvd::UserProfileWrite(path, argv[2], argv[3], argv[4])) return 0;
        std::fprintf(stderr,
                     "kvd-profile: %s konnte nicht geschrieben werden (nicht beschreibbar, "
                     "keine Datei oder größer als %zu Bytes)\n",
                     path.c_str(), kvd::kUserProfileMax);
        return 1;
    }
    std::fprintf(stderr,
                 "Aufruf: kvd-profile get ANWENDUNG SCHLÜSSEL\n"
                 "        kvd-profile set ANWENDUNG SCHLÜSSEL WERT\n"
                 "Benutzerprofil: %s\n",
                 path.c_str());
    return 2;
}
