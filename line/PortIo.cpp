#include "line/PortIo.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>

namespace kvd {

namespace {

// Nothing counted as waiting: either truly nothing, or a line that is gone.
bool FarEndGone(int fd, bool network)
{
    pollfd entry{fd, static_cast<short>(POLLIN | POLLRDHUP), 0};
    if (poll(&entry, 1, 0) <= 0) return false;
    if (entry.revents & (POLLHUP | POLLERR | POLLNVAL | POLLRDHUP)) return true;
    // A socket that is readable with nothing to read has reached its end;
    // bytes that arrived after the count was taken make it readable too, so
    // only a peek that finds the end says so.
    if (!network || !(entry.revents & POLLIN)) return false;
    char b;
    return recv(fd, &b, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

}  // namespace

int MoveOffHandleZero(int& fd)
{
    if (fd != 0) return 0;
    const int moved = fcntl(fd, F_DUPFD_CLOEXEC, 1);
    const int error = moved < 0 ? errno : 0;
    close(fd);
    fd = moved;
    return error;
}

int PortBytesWaiting(int fd, bool network)
{
    int waiting = 0;
    if (ioctl(fd, FIONREAD, &waiting) != 0) return errno == EIO ? -1 : 0;
    if (waiting > 0) return waiting;
    return FarEndGone(fd, network) ? -1 : 0;
}

size_t PortReadBytes(int fd, uint8_t* buffer, size_t n)
{
    const ssize_t got = read(fd, buffer, n);
    return got > 0 ? static_cast<size_t>(got) : 0;
}

bool PortWriteOne(int fd, bool network, uint8_t b)
{
    for (;;) {
        const ssize_t put = network ? send(fd, &b, 1, MSG_NOSIGNAL) : write(fd, &b, 1);
        if (put == 1) return true;
        if (put < 0 && errno == EINTR) continue;
        if (put < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
        pollfd entry{fd, POLLOUT, 0};
        if (poll(&entry, 1, kWriteWaitMs) <= 0 || !(entry.revents & POLLOUT)) return false;
    }
}

}  // namespace kvd
