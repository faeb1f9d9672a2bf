// SKRIPTOR's program run: the names from the command line, the dialog
// "Makro Konvertierung", the conversion with its progress dialog, and the
// desktop object for the new program.
#pragma once

#include <string>
#include <vector>

namespace kvd {

struct SkriptorOptions {
    std::string macroPath, rexxPath;
    bool desktopObject = false;
    bool askFirst = false;  // no names given: the dialog comes first
    bool batch = false;     // --batch: no dialogs, messages on standard error
};

// The names by the command line's arguments (after the program's name), with
// the program directory of the user profile for the defaults.
SkriptorOptions SkriptorArguments(const std::vector<std::string>& args, const std::string& programDir);

// Runs through the installed platform; the exit code.
int RunSkriptor(SkriptorOptions options);

}  // namespace kvd
