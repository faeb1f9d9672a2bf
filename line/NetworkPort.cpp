/*
 * Makes a TCP connection in short steps driven by repeated calls of NetworkOpenStep. The first
 * call parses the name and either connects to a numeric address or hands the host to the resolver;
 * later calls check the lookup, then the connect to one address after another. The progress lives
 * in one shared Opening, so one connection can be in the making at a time. Success, failure and
 * cancelling all go through Finish, which releases what is left and makes the next call start
 * afresh.
 */
#include "line/NetworkPort.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
#include <memory>
#include <vector>

#include "common/platform/Platform.h"
#include "line/PortErrors.h"
#include "line/PortIo.h"

namespace kvd {

namespace {

// A name lookup of the resolver's own; its texts must outlive the request.
struct Lookup {
    std::string host, port;
    addrinfo hints{};
    gaicb request{};
};

// The connection being made: the lookup, then the addresses one by one.
struct Opening {
    std::unique_ptr<Lookup> lookup;
    addrinfo* addresses = nullptr;   // owned: from a numeric lookup or the resolver
    const addrinfo* next = nullptr;  // the address to try after the one in fd
    int fd = -1;
    int64_t deadline = 0;  // for the address in fd
    // Reported if the address list ends before any attempt has set an error.
    int lastError = ECONNREFUSED;
};

Opening g_opening;
bool g_active = false;
// Lookups given up while the resolver still works on them; freed once it is done.
std::vector<std::unique_ptr<Lookup>> g_abandoned;

// A finished lookup may hold an address list that nobody took over, so the list is freed along
// with it.
void FreeAbandoned()
{
    std::erase_if(g_abandoned, [](const std::unique_ptr<Lookup>& l) {
        if (gai_error(&l->request) == EAI_INPROGRESS) return false;
        freeaddrinfo(l->request.ar_result);
        return true;
    });
}

void CloseAttempt()
{
    if (g_opening.fd >= 0) close(g_opening.fd);
    g_opening.fd = -1;
}

void Finish()
{
    CloseAttempt();
    if (g_opening.lookup) {
        // EAI_NOTCANCELED means the resolver is still using the request, so its memory has to
        // stay; it is parked until FreeAbandoned finds it done. In the other cases the result can
        // be freed here.
        if (gai_cancel(&g_opening.lookup->request) == EAI_NOTCANCELED)
            g_abandoned.push_back(std::move(g_opening.lookup));
        else
            freeaddrinfo(g_opening.lookup->request.ar_result);
    }
    if (g_opening.addresses) freeaddrinfo(g_opening.addresses);
    g_opening = Opening{};
    g_active = false;
}

// Callers work out the code from lastError in the argument, before Finish resets it.
int Failed(int code)
{
    Finish();
    return code;
}

// Starts a non-blocking connect to the next address; false when none is left.
bool TryNextAddress()
{
    CloseAttempt();
    for (; g_opening.next; g_opening.next = g_opening.next->ai_next) {
        const addrinfo* a = g_opening.next;
        const int fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) {
            g_opening.lastError = errno;
            continue;
        }
        // EINPROGRESS is the normal answer of a non-blocking connect. An immediate success takes
        // the same path, and the next step finds the socket writable.
        if (connect(fd, a->ai_addr, a->ai_addrlen) == 0 || errno == EINPROGRESS) {
            g_opening.fd = fd;
            // Each address gets its own full time: a host with three silent addresses can take
            // about 30 seconds to fail.
            g_opening.deadline = Plat().MonotonicMs() + kConnectTimeoutMs;
            g_opening.next = a->ai_next;
            return true;
        }
        g_opening.lastError = errno;
        close(fd);
    }
    return false;
}

// 0 connected, EINPROGRESS still waiting, or the errno of the attempt.
int AttemptState()
{
    pollfd entry{g_opening.fd, POLLOUT, 0};
    const int ready = poll(&entry, 1, 0);
    if (ready < 0) return errno;
    if (ready == 0) return Plat().MonotonicMs() >= g_opening.deadline ? ETIMEDOUT : EINPROGRESS;
    int error = 0;
    socklen_t size = sizeof error;
    // Writable means just that the attempt has ended; SO_ERROR tells whether it succeeded.
    if (getsockopt(g_opening.fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) return errno;
    return error;
}

int Connected(int& fd)
{
    fd = g_opening.fd;
    // The descriptor now belongs to the caller; left in place, Finish would close it.
    g_opening.fd = -1;
    Finish();
    const int on = 1;
    // Bytes are written one at a time, and without this the system could hold small packets back
    // until earlier ones are acknowledged.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    if (const int moved = MoveOffHandleZero(fd); moved != 0) {
        close(fd);
        return PortErrorFromErrno(moved);
    }
    return 0;
}

int Start(std::string_view portName)
{
    auto lookup = std::make_unique<Lookup>();
    // A malformed name returns before g_active is set, so there is nothing to undo.
    if (!ParseNetworkPortName(portName, lookup->host, lookup->port)) return PORT_INVALID_PARAMETER;
    g_active = true;
    lookup->hints.ai_family = AF_UNSPEC;
    lookup->hints.ai_socktype = SOCK_STREAM;
    // An address needs no resolver, and is the usual case.
    addrinfo numeric = lookup->hints;
    numeric.ai_flags = AI_NUMERICHOST;
    if (getaddrinfo(lookup->host.c_str(), lookup->port.c_str(), &numeric, &g_opening.addresses) == 0) {
        g_opening.next = g_opening.addresses;
        return TryNextAddress() ? kNetworkOpening : Failed(PortErrorFromErrno(g_opening.lastError));
    }
    g_opening.addresses = nullptr;
    lookup->request.ar_name = lookup->host.c_str();
    lookup->request.ar_service = lookup->port.c_str();
    lookup->request.ar_request = &lookup->hints;
    gaicb* requests[] = {&lookup->request};
    if (getaddrinfo_a(GAI_NOWAIT, requests, 1, nullptr) != 0) return Failed(PORT_FILE_NOT_FOUND);
    // Moving the pointer leaves the Lookup at its address, so the request and texts the resolver
    // is already using stay valid.
    g_opening.lookup = std::move(lookup);
    return kNetworkOpening;
}

int LookupStep()
{
    const int state = gai_error(&g_opening.lookup->request);
    if (state == EAI_INPROGRESS) return kNetworkOpening;
    if (state != 0) return Failed(PORT_FILE_NOT_FOUND);
    g_opening.addresses = g_opening.lookup->request.ar_result;
    g_opening.next = g_opening.addresses;
    // The address list has passed to g_opening.addresses, which Finish frees; deleting the Lookup
    // does not touch it.
    g_opening.lookup.reset();
    return TryNextAddress() ? kNetworkOpening : Failed(PortErrorFromErrno(g_opening.lastError));
}

}  // namespace

bool IsNetworkPortName(std::string_view portName) { return portName.starts_with(kNetworkPrefix); }

bool ParseNetworkPortName(std::string_view portName, std::string& host, std::string& port)
{
    if (!IsNetworkPortName(portName)) return false;
    std::string_view rest = portName.substr(kNetworkPrefix.size());
    // The last colon separates the port, since a v6 address has colons of its own: "tcp:[::1]:23"
    // gives host "::1" and port "23".
    const size_t colon = rest.rfind(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == rest.size()) return false;
    std::string_view h = rest.substr(0, colon);
    if (h.size() >= 2 && h.front() == '[' && h.back() == ']') h = h.substr(1, h.size() - 2);
    const std::string_view p = rest.substr(colon + 1);
    for (char c : p)
        if (c < '0' || c > '9') return false;
    // The length is tested first, so stoi sees at most 99999 and cannot overflow; 65535 passes,
    // 65536 does not.
    if (h.empty() || p.size() > 5 || std::stoi(std::string(p)) > 65535) return false;
    host.assign(h);
    port.assign(p);
    return true;
}

// The name is read by the starting call alone; until that attempt ends, later calls go on with it
// whatever name they pass.
int NetworkOpenStep(std::string_view portName, int& fd)
{
    fd = -1;
    FreeAbandoned();
    if (!g_active) return Start(portName);
    if (g_opening.lookup) return LookupStep();
    const int error = AttemptState();
    if (error == 0) return Connected(fd);
    if (error == EINPROGRESS) return kNetworkOpening;
    g_opening.lastError = error;
    return TryNextAddress() ? kNetworkOpening : Failed(PortErrorFromErrno(error));
}

bool NetworkOpening() { return g_active; }

void NetworkOpenCancel()
{
    if (g_active) Finish();
}

}  // namespace kvd
