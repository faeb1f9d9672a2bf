// Desktop objects as freedesktop launchers: an object id such as
// "<KORVELPROT>" names a folder of .desktop files under
// $XDG_DATA_HOME/korvel/ (by default ~/.local/share/korvel/). The desktop
// itself, "<WP_DESKTOP>", is the user's application menu,
// $XDG_DATA_HOME/applications/.
#pragma once

#include <string>

namespace kvd {

// The folder an object id names, or "" when the id names none or no data
// folder is known.
std::string DesktopFolderPath(const std::string& folderId);

// Writes a launcher that starts the program with the parameter as its one
// argument, replacing the folder's launcher of the same title. The parameter
// is quoted so that no file name adds arguments or field codes. False when
// the launcher could not be written, or a text holds a control character
// that a launcher cannot carry. An empty parameter starts the program without
// an argument.
bool WriteDesktopLauncher(const std::string& folderId, const std::string& title, const std::string& program,
                          const std::string& parameter);

// Makes the folder an object id names, with a .directory file that gives the
// folder its title. False when it could not be made.
bool WriteDesktopFolder(const std::string& folderId, const std::string& title);

}  // namespace kvd
