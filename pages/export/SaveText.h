// The page as a text file, as the window shows it: every row from column 0 to the last column, each
// followed by CR LF.
#pragma once

#include <string>

namespace kvd {

// The text the file holds.
std::string PageTextAsShown();

// 1 written, 0 when the file could not be created or not completely written.
int SaveText(const std::string& path);

}  // namespace kvd
