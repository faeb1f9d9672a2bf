/*
 * Writes printf-style event lines to one process-wide stream, which stays stderr until SimLogOpen
 * has opened a file.
 */
#include "tools/simulator/SimLog.h"

#include <cstdarg>
#include <cstdio>

namespace kvd {

namespace {
std::FILE* logFile = nullptr;
}

bool SimLogOpen(const std::string& path)
{
    if (path.empty()) return true;
    logFile = std::fopen(path.c_str(), "a");
    return logFile != nullptr;
}

void SimLog(const char* format, ...)
{
    // Also the way out after a failed fopen, which leaves logFile null.
    std::FILE* out = logFile ? logFile : stderr;
    std::fputs("kvd-sim: ", out);
    va_list args;
    va_start(args, format);
    std::vfprintf(out, format, args);
    va_end(args);
    std::fputc('\n', out);
    // Tests read the log while the simulator runs.
    std::fflush(out);
}

std::string HexBytes(std::string_view bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    // unsigned char keeps bytes from 0x80 up from giving a negative index; 0x1c picks digits[1]
    // and digits[12], "1c".
    for (unsigned char b : bytes) {
        if (!text.empty()) text += ' ';
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

}  // namespace kvd
