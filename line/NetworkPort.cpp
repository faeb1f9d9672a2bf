#include "line/NetworkPort.h"

#include <cerrno>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "line/PortErrors.h"
#include "line/PortIo.h"

namespace kvd {

namespace {

// Waits for a non-blocking connect to finish; 0 or the errno.
int FinishConnect(int fd)
{
    pollfd entry{fd, POLLOUT, 0};
    const int ready = poll(&entry, 1, kConnectTimeoutMs);
    if (ready == 0) return ETIMEDOUT;
    if (ready < 0) return errno;
    int error = 0;
    socklen_t size = sizeof error;
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) return errno;
    return error;
}

// 0 with fd connected, or the errno of the last address tried.
int ConnectAny(const addrinfo* addresses, int& fd)
{
    int error = ECONNREFUSED;
    for (const addrinfo* a = addresses; a; a = a->ai_next) {
        fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) {
            error = errno;
            continue;
        }
        error = connect(fd, a->ai_addr, a->ai_addrlen) == 0 ? 0 : errno;
        if (error == EINPROGRESS) error = FinishConnect(fd);
        if (error == 0) return 0;
        close(fd);
        fd = -1;
    }
    return error;
}

}  // namespace

bool IsNetworkPortName(std::string_view portName) { return portName.starts_with(kNetworkPrefix); }

bool ParseNetworkPortName(std::string_view portName, std::string& host, std::string& port)
{
    if (!IsNetworkPortName(portName)) return false;
    std::string_view rest = portName.substr(kNetworkPrefix.size());
    const size_t colon = rest.rfind(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == rest.size()) return false;
    std::string_view h = rest.substr(0, colon);
    if (h.size() >= 2 && h.front() == '[' && h.back() == ']') h = h.substr(1, h.size() - 2);
    const std::string_view p = rest.substr(colon + 1);
    for (char c : p)
        if (c < '0' || c > '9') return false;
    if (h.empty() || p.size() > 5 || std::stoi(std::string(p)) > 65535) return false;
    host.assign(h);
    port.assign(p);
    return true;
}

int NetworkOpen(std::string_view portName, int& fd)
{
    fd = -1;
    std::string host, port;
    if (!ParseNetworkPortName(portName, host, port)) return PORT_INVALID_PARAMETER;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* addresses = nullptr;
    if (getaddrinfo(host.c_str(), port.c_str(), &hints, &addresses) != 0) return PORT_FILE_NOT_FOUND;
    const int error = ConnectAny(addresses, fd);
    freeaddrinfo(addresses);
    if (error != 0) return PortErrorFromErrno(error);
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    if (const int moved = MoveOffHandleZero(fd); moved != 0) return PortErrorFromErrno(moved);
    return 0;
}

}  // namespace kvd
