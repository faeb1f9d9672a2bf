// Copying one file of the copy list.
#pragma once

#include <string>

namespace kvd {

enum class CopyResult {
    Done,     // copied, or failed in a way that asks nothing of the user
    Missing,  // the source cannot be reached: the user may help
};

// Copies source to destination, replacing an existing file atomically, so
// that a failed copy leaves the old file whole. The copy keeps
// the source's permission bits (programs stay executable).
CopyResult CopyInstallFile(const std::string& source, const std::string& destination);

// The source path with its directory replaced by dir (ending in '/').
std::string InOtherDirectory(const std::string& source, const std::string& dir);

}  // namespace kvd
