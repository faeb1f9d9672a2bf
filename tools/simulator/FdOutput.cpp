/*
 * Moves bytes through a descriptor without blocking on it: unsent output stays queued in order,
 * and errors that only mean "not now" are kept apart from real failures.
 */
#include "tools/simulator/FdOutput.h"

#include <poll.h>
#include <unistd.h>
#include <cerrno>

namespace kvd {

bool FdFlush(int fd, FdOutput& output)
{
    while (!output.pending.empty()) {
        const ssize_t written = write(fd, output.pending.data(), output.pending.size());
        if (written < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        output.pending.erase(0, static_cast<size_t>(written));
    }
    return true;
}

void FdDrain(int fd, FdOutput& output, int timeoutMs)
{
    // Each round counts as 10 ms, so a timeout of 200 allows at most 20 polls.
    for (int waited = 0; !output.pending.empty() && waited < timeoutMs; waited += 10) {
        pollfd entry = {fd, POLLOUT, 0};
        poll(&entry, 1, 10);
        if (!FdFlush(fd, output)) return;
    }
}

bool FdReadAll(int fd, const std::function<void(std::string_view)>& take)
{
    char buffer[512];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
        take(std::string_view(buffer, static_cast<size_t>(n)));
    }
}

short FdWait(int fd, const FdOutput& output, int timeoutMs)
{
    // POLLOUT is asked for only while bytes wait; an idle writable descriptor would otherwise end
    // each wait at once.
    pollfd entry = {fd, static_cast<short>(POLLIN | (output.pending.empty() ? 0 : POLLOUT)), 0};
    if (poll(&entry, 1, timeoutMs) <= 0) return 0;
    return entry.revents;
}

}  // namespace kvd
