// How long the process has run since its exec, for the start-up measures in the trace.
#pragma once

namespace kvd {

// Milliseconds since the kernel started the process (to its clock tick, usually 10 ms); -1 when
// the process's start cannot be read.
long MillisecondsSinceExec();

}  // namespace kvd
