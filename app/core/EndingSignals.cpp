#include "app/core/EndingSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

#include "common/platform/Platform.h"

namespace kvd {

namespace {

int g_pipe[2] = {-1, -1};
bool g_signalled = false;

void OnEndingSignal(int)
{
    // Only async-signal-safe calls such as write may run here, so posting is left to Drain.
    const char c = 1;
    [[maybe_unused]] const ssize_t n = write(g_pipe[1], &c, 1);
}

void Drain()
{
    char buffer[16];
    while (read(g_pipe[0], buffer, sizeof buffer) > 0) {}
    g_signalled = true;
    Plat().Post(TGT_MAIN_FRAME, WM_CLOSE, 0, 0);
}

}  // namespace

void EndOnSignals()
{
    if (g_pipe[0] < 0 && pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    Plat().WatchReadable(g_pipe[0], Drain);
    struct sigaction action {};
    action.sa_handler = OnEndingSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);
}

bool EndingOnSignal() { return g_signalled; }

}  // namespace kvd
