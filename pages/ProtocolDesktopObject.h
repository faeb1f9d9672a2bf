// The desktop object that offers a recorded protocol to be played again.
#pragma once

#include <string>

namespace kvd {

constexpr const char* kProtocolFolderId = "<KORVELPROT>";

// A launcher titled with the file's name without directory and extension that
// starts the program with the file as its one argument; failures are ignored.
void CreateProtocolObject(const std::string& fileName);

}  // namespace kvd
