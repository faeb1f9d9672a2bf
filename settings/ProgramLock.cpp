#include "settings/ProgramLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace kvd {

namespace {

int g_lockFd = -1;  // open while this process holds a program directory

}  // namespace

int LockProgramDirectory(const std::string& programDir)
{
    // Never follow a link or wait on a FIFO put in its place.
    const int fd =
        open((programDir + kProgramLockFile).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return LOCK_UNAVAILABLE;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return LOCK_UNAVAILABLE;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        UnlockProgramDirectory();
        g_lockFd = fd;  // the descriptor stays open: the lock lasts
        return LOCK_HELD;
    }
    const int error = errno;
    close(fd);
    return error == EWOULDBLOCK ? LOCK_IN_USE : LOCK_UNAVAILABLE;
}

void UnlockProgramDirectory()
{
    if (g_lockFd >= 0) close(g_lockFd);
    g_lockFd = -1;
}

}  // namespace kvd
