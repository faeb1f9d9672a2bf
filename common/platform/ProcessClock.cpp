#include "common/platform/ProcessClock.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include <unistd.h>

namespace kvd {

namespace {

// Field 22 of /proc/self/stat: the start in clock ticks after boot. The command name (field 2)
// may hold spaces and parentheses, so the fields are counted from its closing parenthesis.
long long StartTicks()
{
    std::FILE* file = std::fopen("/proc/self/stat", "r");
    if (!file) return -1;
    char line[1024];
    const bool read = std::fgets(line, sizeof line, file) != nullptr;
    std::fclose(file);
    const char* p = read ? std::strrchr(line, ')') : nullptr;
    long long ticks = -1;
    for (int field = 2; p && field < 22; ++field) p = std::strchr(p + 1, ' ');
    if (!p || std::sscanf(p + 1, "%lld", &ticks) != 1) return -1;
    return ticks;
}

}  // namespace

long MillisecondsSinceExec()
{
    const long long ticks = StartTicks();
    const long perSecond = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (ticks < 0 || perSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
    const long long nowMs = static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    return static_cast<long>(nowMs - ticks * 1000 / perSecond);
}

}  // namespace kvd
