// The diagnostic log behind the trace hook: off unless KVD_TRACE names a file
// (or OpenTraceLog was called). Callers never pass passwords or login data.
#pragma once

#include <string>

namespace kvd {

void OpenTraceLog(const std::string& path);
bool TraceLogActive();
void WriteTraceLine(const std::string& text);

}  // namespace kvd
