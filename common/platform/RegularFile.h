// Opening files that come from outside for reading: a FIFO, device or folder
// in place of a data file is refused at once instead of blocking the program
// or being read as data.
#pragma once

#include <cstdio>
#include <string>

namespace kvd {

// A descriptor open for reading on the regular file at path, or -1.
int OpenRegularFile(const std::string& path);

// The same as a stdio stream in binary mode, or nullptr.
std::FILE* OpenRegularStream(const std::string& path);

// True when nothing is at path, or a regular file (also through a link).
bool MayReplaceFile(const std::string& path);

}  // namespace kvd
