/*
 * Keeps one process-wide append stream in g_trace and writes lines to it. The first write or
 * activity query looks at the environment, once; an explicit open marks that lookup as done, so
 * the variable no longer has a say even when the open fails. Without a stream a write does
 * nothing.
 */
#include "common/platform/TraceLog.h"

#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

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

// The trace may tell more about a session than its owner wants others to read.
std::FILE* OpenPrivately(const char* path)
{
    const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return nullptr;
    std::FILE* file = fdopen(fd, "a");
    if (!file) close(fd);
    return file;
}

void CheckEnvironment()
{
    if (g_trace.checkedEnvironment) return;
    g_trace.checkedEnvironment = true;
    const char* path = std::getenv("KVD_TRACE");
    if (path && *path && !g_trace.file) g_trace.file = OpenPrivately(path);
}

}  // namespace

void OpenTraceLog(const std::string& path)
{
    g_trace.checkedEnvironment = true;
    CloseTraceLog();
    g_trace.file = OpenPrivately(path.c_str());
}

// Leaves checkedEnvironment alone: once the environment has been looked at, the log stays off
// until OpenTraceLog.
void CloseTraceLog()
{
    if (g_trace.file) std::fclose(g_trace.file);
    g_trace.file = nullptr;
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
    // Flushed at each line, so that lines written before a crash are not lost in the stdio buffer.
    std::fflush(g_trace.file);
}

}  // namespace kvd
