// The installer's program run: the target dialog, the full-screen window, the
// script steps, copying and the desktop objects; or, with --target DIR, the
// same steps without any dialog, for scripted installations.
#pragma once

#include <string>

namespace kvd {

struct InstallOptions {
    std::string sourceDir;  // the installer's own directory, ending in '/'
    std::string target;     // --target DIR; empty: ask the user
    bool batch = false;
};

// The options of the command line; false (with a German message on standard
// error) for arguments it does not know.
bool ParseInstallArguments(int argc, char** argv, InstallOptions& options);

// Runs the installation through the installed platform; the exit code.
int RunInstall(const InstallOptions& options);

}  // namespace kvd
