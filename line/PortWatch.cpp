#include "line/PortWatch.h"

#include "common/platform/Platform.h"
#include "line/LineOpen.h"
#include "line/LinePort.h"
#include "line/ReceiveStep.h"

namespace kvd {

namespace {

int g_watched = 0;  // the descriptor watched, 0 for none

void PortReadable()
{
    // A descriptor that is readable but yields nothing has hung up or had its
    // bytes dropped; the poll handles that and watches again, the loop is not
    // woken for it over and over.
    if (ReceiveWaiting() == 0) UnwatchPort();
}

}  // namespace

void WatchPort()
{
    const int fd = LineIsOpen() ? static_cast<int>(Line().access.portHandle) : 0;
    if (fd == g_watched) return;
    UnwatchPort();
    if (fd == 0) return;
    Plat().WatchReadable(fd, PortReadable);
    g_watched = fd;
}

void UnwatchPort()
{
    if (g_watched == 0) return;
    Plat().UnwatchReadable(g_watched);
    g_watched = 0;
}

}  // namespace kvd
