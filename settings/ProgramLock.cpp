#include "settings/ProgramLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace kvd {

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
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return LOCK_HELD;  // the descriptor stays open: the lock lasts
    const int error = errno;
    close(fd);
    return error == EWOULDBLOCK ? LOCK_IN_USE : LOCK_UNAVAILABLE;
}

}  // namespace kvd
