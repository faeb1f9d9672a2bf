#include "common/platform/TraceLog.h"

#include <cstdio>
#include <cstdlib>

namespace kvd {

namespace {

struct TraceFile {
    std::FILE* file = nullptr;
    bool checkedEnvironment = false;
    ~TraceFile()
    {
        if (file) std::fclose(file);
    }
};

TraceFile g_trace;

void CheckEnvironment()
{
    if (g_trace.checkedEnvironment) return;
    g_trace.checkedEnvironment = true;
    const char* path = std::getenv("KVD_TRACE");
    if (path && *path && !g_trace.file) g_trace.file = std::fopen(path, "a");
}

}  // namespace

void OpenTraceLog(const std::string& path)
{
    g_trace.checkedEnvironment = true;
    if (g_trace.file) std::fclose(g_trace.file);
    g_trace.file = std::fopen(path.c_str(), "a");
}

bool TraceLogActive()
{
    CheckEnvironment();
    return g_trace.file != nullptr;
}

void WriteTraceLine(const std::string& text)
{
    CheckEnvironment();
    if (!g_trace.file) return;
    std::fputs(text.c_str(), g_trace.file);
    if (text.empty() || text.back() != '\n') std::fputc('\n', g_trace.file);
    std::fflush(g_trace.file);
}

}  // namespace kvd
