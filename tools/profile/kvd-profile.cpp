// kvd-profile: reads and writes the user profile from the shell, so that set-up
// scripts can point the program at its directory.
#include <cstdio>
#include <string>

#include "common/platform/UserProfile.h"

int main(int argc, char** argv)
{
    const std::string path = kvd::DefaultUserProfilePath();
    const std::string verb = argc > 1 ? argv[1] : "";
    if (verb == "get" && argc == 4) {
        std::printf("%s\n", kvd::UserProfileQuery(path, argv[2], argv[3], "").c_str());
        return 0;
    }
    if (verb == "set" && argc == 5) {
        if (kvd::UserProfileWrite(path, argv[2], argv[3], argv[4])) return 0;
        std::fprintf(stderr, "kvd-profile: %s konnte nicht geschrieben werden\n", path.c_str());
        return 1;
    }
    std::fprintf(stderr,
                 "Aufruf: kvd-profile get ANWENDUNG SCHLÜSSEL\n"
                 "        kvd-profile set ANWENDUNG SCHLÜSSEL WERT\n"
                 "Benutzerprofil: %s\n",
                 path.c_str());
    return 2;
}
