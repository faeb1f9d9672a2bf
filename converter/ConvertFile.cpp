/*
 * Reads a macro file into memory, turns it into REXX text and then writes that text under the
 * program's name. ConvertMacroFile runs the steps in this order and returns the message number of
 * the first one that fails. The target is probed before the conversion but written only once the
 * text is complete, so a refused macro leaves an earlier program's content alone.
 */
#include "converter/ConvertFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <vector>

#include "common/platform/RegularFile.h"
#include "common/profile/AtomicFile.h"
#include "converter/MacroConversion.h"

namespace kvd {

namespace {

// Reading stops at this many bytes; a longer file is converted as if it ended there.
constexpr size_t kInputLimit = 127999;

enum : int { MSG_NO_MACRO = 1, MSG_CANNOT_CREATE = 2, MSG_UNREADABLE = 4, MSG_CANNOT_WRITE = 9, MSG_DISK_FULL = 10 };

bool ReadMacro(const std::string& path, std::vector<uint8_t>& data, int& message)
{
    const int fd = OpenRegularFile(path);
    if (fd < 0) {
        message = MSG_NO_MACRO;
        return false;
    }
    data.resize(kInputLimit);
    size_t got = 0;
    // read may deliver less than was asked for, so the loop goes on until it returns 0 or the
    // buffer is full; the buffer is then cut to the bytes that came.
    while (got < data.size()) {
        const ssize_t n = read(fd, data.data() + got, data.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            close(fd);
            message = MSG_UNREADABLE;
            return false;
        }
        if (n == 0) break;
        got += size_t(n);
    }
    close(fd);
    data.resize(got);
    return true;
}

// Whether the program file can be made, without touching one that is there.
bool Creatable(const std::string& path)
{
    // Must be asked before the open, because O_CREAT makes a missing file and only a file made by
    // this probe may be unlinked. Without O_TRUNC an existing program keeps its content, and
    // O_NONBLOCK keeps a FIFO without a reader from blocking the open.
    const bool existed = access(path.c_str(), F_OK) == 0;
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) return false;
    struct stat st {};
    const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    close(fd);
    if (!existed) unlink(path.c_str());
    return regular;
}

std::string Stamp(long long seconds)
{
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    // localtime_r counts months from 0 and years from 1900: month 0 and year 100 go on as 1 and
    // 2000.
    return CreationStamp(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900, local.tm_hour, local.tm_min,
                         local.tm_sec);
}

int WriteProgram(const std::string& path, const std::string& text)
{
    // The macro's keys may hold a password: a new program gets what the user's
    // umask allows, an older one keeps its permissions.
    if (WriteFileAtomically(path, text)) return 0;
    // Reads the errno left by the failed write, so no other call may come between the two.
    return errno == ENOSPC || errno == EDQUOT ? MSG_DISK_FULL : MSG_CANNOT_WRITE;
}

}  // namespace

int ConvertMacroFile(const std::string& macroPath, const std::string& rexxPath, long long wallClockSeconds, int* lines)
{
    std::vector<uint8_t> data;
    int message = 0;
    if (!ReadMacro(macroPath, data, message)) return message;
    if (!Creatable(rexxPath)) return MSG_CANNOT_CREATE;
    const ConversionInput in{data.data(), data.size(), std::filesystem::path(rexxPath).filename().string(),
                             Stamp(wallClockSeconds)};
    std::string text;
    int written = 0;
    if (const int refused = ConvertMacro(in, text, written)) return refused;
    // Set before the program is written, so the caller has the count even when writing fails.
    if (lines) *lines = written;
    return WriteProgram(rexxPath, text);
}

std::string RexxNameFor(const std::string& macroPath)
{
    std::filesystem::path p(macroPath);
    // stem drops just the last extension: "M/A.B.MKO" becomes "M/A.B.CMD".
    return (p.parent_path() / p.stem()).string() + ".CMD";
}

}  // namespace kvd
