/*
 * Names, creates and fills the files of a download, keeping an existing file of the same name
 * under a numbered extension. CreateDownloadFile moves such a file aside and makes an empty one,
 * which WriteDownloadFile fills at given offsets. The work file is handled differently:
 * CreateWorkFile deletes its predecessor and AppendToFile adds at the end. Both writers open
 * without O_CREAT, so the file must have been created first.
 */
#include "telesoftware/DownloadFiles.h"

#include <fcntl.h>
#include <stdio.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace kvd {

namespace {

constexpr const char* kUnnamed = "UNBENANNT.BIN";
constexpr int kAsideNames = 1000;
constexpr mode_t kFileMode = 0644;

bool Exists(const std::string& path)
{
    struct stat st;
    // lstat does not follow links, so a link whose target is gone still counts as occupying the
    // name.
    return lstat(path.c_str(), &st) == 0;
}

// The path with its extension (in the last path component) replaced.
std::string WithExtension(const std::string& path, int counter)
{
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a directory: with counter 7, /A.B/SPIEL becomes
    // /A.B/SPIEL.007, and /A.B/SPIEL.EXE becomes the same.
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    char extension[8];
    std::snprintf(extension, sizeof extension, ".%03d", counter);
    return (hasExtension ? path.substr(0, dot) : path) + extension;
}

// A rename that never replaces what is at the target.
}  // namespace

bool MoveFileNoReplace(const std::string& from, const std::string& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // These two codes mean that the kernel or the file system lacks the no-replace rename. link
    // then takes its place, as it too fails with EEXIST when the target exists, the code
    // MoveExistingAside looks for.
    if (errno != EINVAL && errno != ENOSYS) return false;
    if (link(from.c_str(), to.c_str()) != 0) return false;
    unlink(from.c_str());
    return true;
}

namespace {

bool WriteAll(int fd, const uint8_t* data, size_t n, uint64_t offset)
{
    while (n > 0) {
        const ssize_t w = pwrite(fd, data, n, static_cast<off_t>(offset));
        if (w < 0 && errno == EINTR) continue;
        // A short write continues with the rest; a write of 0 bytes counts as failure, as the loop
        // might otherwise never end.
        if (w <= 0) return false;
        data += w;
        n -= static_cast<size_t>(w);
        offset += static_cast<uint64_t>(w);
    }
    return true;
}

}  // namespace

std::string DownloadFileName(std::string_view name, size_t maxLength)
{
    const size_t cut = name.find_last_of("/\\:");
    // Cuts at the last separator of either style or drive colon: C:\SPIELE\A B.EXE leaves "A
    // B.EXE", which the loop turns into A_B.EXE.
    if (cut != std::string_view::npos) name.remove_prefix(cut + 1);
    std::string safe(name.substr(0, maxLength));
    for (char& c : safe) {
        const auto b = static_cast<unsigned char>(c);
        if (b <= 0x20 || b >= 0x7F) c = '_';
    }
    if (safe.empty()) return kUnnamed;
    // This also turns ".." into "_.", so the result cannot name the directory itself or its
    // parent.
    if (safe[0] == '.') safe[0] = '_';
    // Compared without regard to case, so that a download cannot take the name of the work file.
    if (strcasecmp(safe.c_str(), kFifWorkFileName) == 0) safe.insert(safe.begin(), '_');
    return safe;
}

std::string DownloadDirectoryPrefix(const std::string& directory)
{
    if (directory.empty() || directory.back() == '/') return directory;
    return directory + '/';
}

bool MoveExistingAside(const std::string& path)
{
    if (!Exists(path)) return true;
    for (int counter = 0; counter < kAsideNames; ++counter) {
        const std::string aside = WithExtension(path, counter);
        if (Exists(aside)) continue;
        if (MoveFileNoReplace(path, aside)) return true;
        // EEXIST means that the name was taken after the check above, so the next number is tried;
        // other errors would not go away with another name.
        if (errno != EEXIST) return false;
    }
    return false;
}

bool CreateDownloadFile(const std::string& path)
{
    if (!MoveExistingAside(path)) return false;
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode);
    if (fd < 0) return false;
    close(fd);
    return true;
}

bool WriteDownloadFile(const std::string& path, uint64_t offset, const uint8_t* data, size_t n)
{
    const int fd = open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = WriteAll(fd, data, n, offset);
    // close comes first in the condition so that it runs even after a failed write; its own result
    // counts because some file systems report write errors only there.
    return close(fd) == 0 && ok;
}

uint64_t FileSizeOf(const std::string& path)
{
    struct stat st;
    // A missing file and an empty one both give 0.
    return stat(path.c_str(), &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
}

bool CreateWorkFile(const std::string& path)
{
    // The result is ignored because usually nothing may be there to delete; if something remains,
    // O_EXCL makes the open fail.
    unlink(path.c_str());
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode);
    if (fd < 0) return false;
    close(fd);
    return true;
}

bool AppendToFile(const std::string& path, const uint8_t* data, size_t n)
{
    const int fd = open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    // pwrite takes an explicit offset and ignores the file position, so the end found here is
    // handed on to WriteAll.
    const off_t end = lseek(fd, 0, SEEK_END);
    const bool ok = end >= 0 && WriteAll(fd, data, n, static_cast<uint64_t>(end));
    return close(fd) == 0 && ok;
}

}  // namespace kvd
