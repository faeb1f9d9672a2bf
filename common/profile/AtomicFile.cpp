#include "common/profile/AtomicFile.h"

#include "common/platform/RegularFile.h"

#include <cstdio>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvd {

namespace {

std::string ResolveLink(const std::string& path)
{
    std::error_code ec;
    if (!std::filesystem::is_symlink(path, ec)) return path;
    std::filesystem::path target = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : target.string();
}

mode_t DefaultMode()
{
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool WriteAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        ssize_t n = write(fd, data.data(), data.size());
        if (n < 0) return false;
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view data, std::optional<mode_t> mode)
{
    std::string target = ResolveLink(path);
    // A rename would turn a device or FIFO into a plain file.
    if (!MayReplaceFile(target)) return false;
    struct stat old {};
    bool existed = stat(target.c_str(), &old) == 0;
    std::string temp = target + ".XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    mode_t permissions = mode ? *mode : existed ? (old.st_mode & 07777) : DefaultMode();
    bool ok = fchmod(fd, permissions) == 0;
    // Only root may hand the file back to its owner; for anyone else it is theirs already.
    if (ok && existed && fchown(fd, old.st_uid, old.st_gid) != 0) ok = geteuid() != 0;
    ok = ok && WriteAll(fd, data) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && std::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) unlink(temp.c_str());
    return ok;
}

}  // namespace kvd
