// The simulator's log: one line per event, on stderr or in the file given with --log.
#pragma once

#include <string>
#include <string_view>

namespace kvd {

// Opens the log file (appending); an empty path keeps stderr. Returns false when the file cannot be opened.
bool SimLogOpen(const std::string& path);
void SimLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
// "13 31 1c": the bytes as lower-case hex pairs separated by blanks.
std::string HexBytes(std::string_view bytes);

}  // namespace kvd
