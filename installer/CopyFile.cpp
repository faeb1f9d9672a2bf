/*
 * Reads a source file whole into memory and then writes it out in one atomic step, so the
 * destination is not touched unless the whole source was read. A failure to open is sorted by
 * errno: what the user can mend gives Missing, the rest Done. Later failures are traced and also
 * give Done.
 */
#include "installer/CopyFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "common/platform/Platform.h"
#include "common/platform/RegularFile.h"
#include "common/profile/AtomicFile.h"

namespace kvd {

namespace {

// The failures of opening the source that the user can mend by naming another
// source: not found, not allowed, not a readable file, name too long.
bool UserCanHelp(int errnoValue)
{
    switch (errnoValue) {
    case ENOENT:
    case ENOTDIR:
    case EACCES:
    case EPERM:
    case EISDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EBUSY:
    case EINVAL:
    case ENXIO:
    case ENODEV: return true;
    default: return false;
    }
}

bool ReadAll(int fd, std::string& data)
{
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got == 0) return true;
        // A signal can interrupt the read before a byte arrives; the read is then simply repeated.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        data.append(buffer, size_t(got));
    }
}

}  // namespace

CopyResult CopyInstallFile(const std::string& source, const std::string& destination)
{
    const int in = OpenRegularFile(source);
    // errno is tested at once, before another call can change it.
    if (in < 0) return UserCanHelp(errno) ? CopyResult::Missing : CopyResult::Done;
    struct stat st {};
    std::string data;
    const bool readOk = fstat(in, &st) == 0 && ReadAll(in, data);
    close(in);
    // The mask drops the file type from the mode: 0100755 becomes 0755.
    if (!readOk || !WriteFileAtomically(destination, data, st.st_mode & 07777))
        Trace("Install: %s nach %s nicht kopiert", source.c_str(), destination.c_str());
    return CopyResult::Done;
}

// With dir "/mnt/", "/cd/A.DAT" becomes "/mnt/A.DAT"; a source without a slash is appended whole.
std::string InOtherDirectory(const std::string& source, const std::string& dir)
{
    const size_t slash = source.rfind('/');
    return dir + (slash == std::string::npos ? source : source.substr(slash + 1));
}

}  // namespace kvd
