/*
 * Keeps the installed platform's pointer and sends formatted trace text to it, or to the trace log
 * before one is installed.
 */
#include "common/platform/Platform.h"

#include <cstdarg>
#include <cstdio>

#include "common/platform/TraceLog.h"

namespace kvd {

namespace {
Platform* g_platform = nullptr;
}

// SetPlatform must have run first with a non-null pointer.
Platform& Plat() { return *g_platform; }

void SetPlatform(Platform* platform) { g_platform = platform; }

void Trace(const char* format, ...)
{
    if (!g_platform && !TraceLogActive()) return;
    // vsnprintf cuts longer text to 1023 bytes plus the terminator.
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (g_platform)
        g_platform->Trace(text);
    else
        WriteTraceLine(text);
}

}  // namespace kvd
