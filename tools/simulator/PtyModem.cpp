/*
 * Offers the simulated modem on a pseudo-terminal that a terminal program opens through a symbolic
 * link. RunPtyModem sets up the pty and the link, announces them and hands the master side to
 * ServeModem, whose single loop carries bytes between it and the HayesModem until a stop is
 * requested or the modem wants the pty closed. Setup failures return 1, a finished run 0.
 */
#include "tools/simulator/PtyModem.h"

#include "tools/simulator/FdOutput.h"
#include "tools/simulator/HayesModem.h"
#include "tools/simulator/SimLog.h"
#include "tools/simulator/SimStop.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kvd {

namespace {

constexpr int kLongestWaitMs = 1000;
// While nobody holds the slave open the master reports a hang-up at once; look again this often.
constexpr int kClosedPollMs = 20;

// An existing symbolic link is replaced; any other file of that name is left alone.
bool MakeLink(const std::string& link, const char* device)
{
    struct stat status = {};
    // lstat looks at the link itself, so a link whose target is gone is still found and replaced.
    if (lstat(link.c_str(), &status) == 0) {
        if (!S_ISLNK(status.st_mode)) {
            SimLog("%s exists and is not a symbolic link", link.c_str());
            return false;
        }
        unlink(link.c_str());
    }
    if (symlink(device, link.c_str()) != 0) {
        SimLog("cannot create the link %s: %s", link.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

void ServeModem(int master, HayesModem& modem)
{
    FdOutput output;
    bool slaveOpen = false;
    while (!SimStopRequested()) {
        const SimTime now = SimNow();
        ModemTick(modem, now);
        output.pending += ModemTakeOutput(modem, now);
        if (ModemClosesPty(modem, now)) {
            // Gives the modem's last output a chance to reach the terminal before the caller
            // closes the master.
            FdDrain(master, output, kLongestWaitMs);
            SimLog("closing the pty");
            return;
        }
        FdFlush(master, output);
        const auto receive = [&modem](std::string_view bytes) { ModemReceive(modem, bytes, SimNow()); };
        const short events = FdWait(master, output, MillisecondsUntil(ModemDeadline(modem), now, kLongestWaitMs));
        // Waiting input is read even when a hang-up is reported along with it, so the last bytes
        // before a close are not lost. A wait that ends with neither event counts as open.
        const bool open = (events & POLLIN) ? FdReadAll(master, receive) : !(events & POLLHUP);
        if (!open) {
            // Only the change from open to closed is reported, not every round of the closed
            // polling. Pending output is dropped so that the next program to open the slave does
            // not receive it.
            if (slaveOpen) ModemLineClosed(modem);
            output.pending.clear();
            poll(nullptr, 0, kClosedPollMs);
        }
        slaveOpen = open;
    }
}

}  // namespace

int RunPtyModem(const SimOptions& options)
{
    int master = -1, slave = -1;
    char device[128] = {};
    termios raw = {};
    // Raw mode keeps the line discipline from echoing or translating bytes; echo is the modem's
    // business.
    cfmakeraw(&raw);
    if (openpty(&master, &slave, device, &raw, nullptr) != 0) {
        SimLog("openpty failed: %s", std::strerror(errno));
        return 1;
    }
    // The terminal opens the slave by its name; holding it here would hide its closing.
    close(slave);
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    if (!MakeLink(options.ptyLink, device)) {
        close(master);
        return 1;
    }
    std::printf("READY pty %s\n", device);
    // Without the flush the line could stay in the buffer when stdout is a pipe, and a waiting
    // reader would not see it.
    std::fflush(stdout);
    SimLog("modem on %s (%s)", device, options.ptyLink.c_str());
    HayesModem modem;
    ModemStart(modem, options);
    ServeModem(master, modem);
    close(master);
    unlink(options.ptyLink.c_str());
    return 0;
}

}  // namespace kvd
