// The target directory the user names: an existing installation is accepted
// as it is, any other directory is entered or, failing that, made.
#pragma once

#include <string>

namespace kvd {

// The main program whose presence marks an installation.
inline constexpr const char* kMainProgramName = "kvd";

// The entered text with a trailing '/'.
std::string WithTrailingSlash(std::string text);

bool IsInstallation(const std::string& dir);

// 0 when the directory (ending in '/') can be installed into; otherwise the
// number of the installer's message that says why.
int AcceptTargetDirectory(const std::string& dir);

// The installer's message number for an errno value of a file or directory
// call, by meaning; 14 ("cannot be narrowed down") for any other.
int InstallErrorNumber(int errnoValue);

}  // namespace kvd
