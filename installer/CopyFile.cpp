#include "installer/CopyFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>

#include "common/platform/Platform.h"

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

bool CopyContent(int in, int out)
{
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(in, buffer, sizeof buffer);
        if (got == 0) return true;
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = write(out, buffer + done, size_t(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) return false;
            done += put;
        }
    }
}

}  // namespace

CopyResult CopyInstallFile(const std::string& source, const std::string& destination)
{
    const int in = open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat st {};
    if (in < 0 || fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = in < 0 ? errno : EISDIR;
        if (in >= 0) close(in);
        return UserCanHelp(error) ? CopyResult::Missing : CopyResult::Done;
    }
    const std::string temp = destination + ".install-new";
    const int out = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, st.st_mode & 07777);
    bool ok = out >= 0 && CopyContent(in, out) && fchmod(out, st.st_mode & 07777) == 0;
    if (out >= 0) ok = close(out) == 0 && ok;
    close(in);
    ok = ok && std::rename(temp.c_str(), destination.c_str()) == 0;
    if (!ok) {
        Trace("Install: %s nach %s nicht kopiert", source.c_str(), destination.c_str());
        unlink(temp.c_str());
    }
    return CopyResult::Done;
}

std::string InOtherDirectory(const std::string& source, const std::string& dir)
{
    const size_t slash = source.rfind('/');
    return dir + (slash == std::string::npos ? source : source.substr(slash + 1));
}

}  // namespace kvd
