// The diagnostic log behind the trace hook: off unless KVD_TRACE names a file
// (or OpenTraceLog was called); a new file is readable by its owner alone.
// Callers never pass passwords or login data.
#pragma once

#include <string>

namespace kvd {

void OpenTraceLog(const std::string& path);
void CloseTraceLog();
bool TraceLogActive();
void WriteTraceLine(const std::string& text);

}  // namespace kvd
