// Writing an export file in one piece.
#pragma once

#include <cstddef>
#include <string>

namespace kvd {

// Creates or replaces the file with the bytes; false when it could not be created or not
// completely written (what was written stays).
bool WriteWholeFile(const std::string& path, const void* data, size_t size);

}  // namespace kvd
