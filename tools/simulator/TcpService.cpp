/*
 * Offers the service on a loopback port and serves one connection at a time. RunTcpService
 * listens, accepts and closes; ServeConnection runs a SimSession over the accepted descriptor,
 * alternating between ticking it, sending its output and feeding it what arrives. Both loops ask
 * for a stop request on every round.
 */
#include "tools/simulator/TcpService.h"

#include "tools/simulator/FdOutput.h"
#include "tools/simulator/LineDrop.h"
#include "tools/simulator/SimLog.h"
#include "tools/simulator/SimSession.h"
#include "tools/simulator/SimStop.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kvd {

namespace {

// Bounds how long a stop signal can go unnoticed when it arrives between the check and the poll.
constexpr int kLongestWaitMs = 1000;

int OpenListener(int port, int& boundPort)
{
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    if (listener < 0) return -1;
    const int yes = 1;
    // Lets a new run bind the port while connections of the previous one are still in TIME_WAIT.
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    socklen_t length = sizeof address;
    // getsockname replaces a requested port 0 with the one the system picked.
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, 4) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(listener);
        return -1;
    }
    boundPort = ntohs(address.sin_port);
    return listener;
}

// Returns when the connection is finished or a stop is requested; the caller owns fd and closes
// it.
void ServeConnection(int fd, const SimOptions& options)
{
    SimSession session;
    SessionBegin(session, options, SimNow());
    LineDrop drop{options.dropAfter, 0};
    FdOutput output;
    while (!SimStopRequested()) {
        const SimTime now = SimNow();
        SessionTick(session, now);
        std::string data = SessionTakeOutput(session);
        const bool dropped = LineDropCut(drop, data);
        output.pending += data;
        // The last bytes, such as those up to the drop point, are still given to FdDrain before
        // the line goes down.
        if (dropped || SessionOver(session, now)) {
            FdDrain(fd, output, kLongestWaitMs);
            return SimLog("tcp: closing the connection");
        }
        if (!FdFlush(fd, output)) return SimLog("tcp: connection failed");
        const auto receive = [&session](std::string_view bytes) { SessionReceive(session, bytes, SimNow()); };
        const short events = FdWait(fd, output, MillisecondsUntil(SessionDeadline(session), now, kLongestWaitMs));
        // A hangup or error also leads to a read, which delivers remaining bytes and reports the
        // end of the connection.
        if ((events & (POLLIN | POLLHUP | POLLERR)) && !FdReadAll(fd, receive))
            return SimLog("tcp: the terminal closed the connection");
    }
}

}  // namespace

int RunTcpService(const SimOptions& options)
{
    int port = 0;
    const int listener = OpenListener(options.tcpPort, port);
    if (listener < 0) {
        SimLog("cannot listen on 127.0.0.1:%d: %s", options.tcpPort, std::strerror(errno));
        return 1;
    }
    std::printf("READY tcp 127.0.0.1:%d\n", port);
    // stdout is fully buffered on a pipe; without the flush a waiting test would not see the port.
    std::fflush(stdout);
    SimLog("service on 127.0.0.1:%d", port);
    while (!SimStopRequested()) {
        pollfd entry = {listener, POLLIN, 0};
        // Zero is a timeout and a negative result an interrupting signal; both go back to the stop
        // check.
        if (poll(&entry, 1, kLongestWaitMs) <= 0) continue;
        const int fd = accept(listener, nullptr, nullptr);
        if (fd < 0) continue;
        // The session loop must keep its deadlines, so reads and writes may not block.
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        SimLog("tcp: connection accepted");
        ServeConnection(fd, options);
        close(fd);
    }
    close(listener);
    return 0;
}

}  // namespace kvd
