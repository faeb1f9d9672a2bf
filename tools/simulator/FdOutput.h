// Bytes on their way out of a non-blocking descriptor: what the peer does not take yet waits.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kvd {

struct FdOutput {
    std::string pending;
};

// Writes what the descriptor takes now; false when it failed for good (the peer is gone).
bool FdFlush(int fd, FdOutput& output);
// Writes what is waiting, for up to timeoutMs, before the descriptor is closed.
void FdDrain(int fd, FdOutput& output, int timeoutMs);
// Hands everything readable now to take; false when the peer has closed its end.
bool FdReadAll(int fd, const std::function<void(std::string_view)>& take);
// Waits up to timeoutMs for fd to become readable (or writable while bytes wait); returns the poll events.
short FdWait(int fd, const FdOutput& output, int timeoutMs);

}  // namespace kvd
