/*
 * Opens a path first and then checks the type on the descriptor itself, so that the file tested is
 * the file read; the stream variant wraps that descriptor, and the replace check looks at the path
 * without opening it.
 */
#include "common/platform/RegularFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvd {

int OpenRegularFile(const std::string& path)
{
    // Without O_NONBLOCK the open itself waits for a writer on a FIFO.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        // Set after close, which may change errno; EINVAL keeps a refused file apart from a
        // missing one, which leaves ENOENT.
        errno = EINVAL;
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::FILE* OpenRegularStream(const std::string& path)
{
    const int fd = OpenRegularFile(path);
    if (fd < 0) return nullptr;
    std::FILE* file = fdopen(fd, "rb");
    if (!file) close(fd);
    return file;
}

bool MayReplaceFile(const std::string& path)
{
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return errno == ENOENT;
    return S_ISREG(st.st_mode);
}

}  // namespace kvd
