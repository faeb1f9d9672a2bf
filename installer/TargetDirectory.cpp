/*
 * Decides whether a directory can serve as the target and translates a failure into a message
 * number. AcceptTargetDirectory tries the main program's presence, then entering, then making the
 * directory, and stops at the first success.
 */
#include "installer/TargetDirectory.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace kvd {

namespace {

struct ErrnoMeaning {
    int errnoValue;
    int message;
};

// errno values matched to the message table's error numbers by meaning.
constexpr ErrnoMeaning kMeanings[] = {
    {ENOSYS, 1},  {ENOENT, 3},  {EMFILE, 4},  {EACCES, 5},   {EPERM, 5},         {EBADF, 6},
    {ENOMEM, 8},  {EFAULT, 9},  {ENODEV, 15}, {ENXIO, 15},   {EBUSY, 16},        {EXDEV, 17},
    {ENFILE, 18}, {EINVAL, 19}, {E2BIG, 20},  {ENOEXEC, 21}, {EUCLEAN, 22},      {ECHILD, 24},
    {ENOSPC, 28}, {EDQUOT, 28}, {EROFS, 30},  {EDOM, 33},    {EEXIST, 35},       {ENOTDIR, 3},
    {EINTR, 39},  {EIO, 40},    {EAGAIN, 42}, {ETXTBSY, 44}, {ENAMETOOLONG, 48}, {ELOOP, 3},
};

}  // namespace

std::string WithTrailingSlash(std::string text)
{
    // Empty text becomes /, the root directory.
    if (text.empty() || text.back() != '/') text += '/';
    return text;
}

bool IsInstallation(const std::string& dir)
{
    // The name is appended directly, so dir must already end in a slash.
    struct stat st {};
    return stat((dir + kMainProgramName).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int AcceptTargetDirectory(const std::string& dir)
{
    if (IsInstallation(dir)) return 0;
    // On success this also changes the working directory of the process.
    if (chdir(dir.c_str()) == 0) return 0;
    // Only the last level is made, as the user named it.
    if (mkdir(dir.c_str(), 0755) == 0) return 0;
    // errno comes from mkdir, not chdir: a directory that exists but cannot be entered gives
    // EEXIST, hence 35.
    return InstallErrorNumber(errno);
}

int InstallErrorNumber(int errnoValue)
{
    for (const ErrnoMeaning& m : kMeanings)
        if (m.errnoValue == errnoValue) return m.message;
    return 14;
}

}  // namespace kvd
