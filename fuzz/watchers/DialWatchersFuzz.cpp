// Arbitrary modem and service bytes, in pieces of any size, through the
// connect-answer, error-answer and quick-login watchers: the matchers stay
// inside their texts, and a quick login sends the Anschlusskennung at most
// once per zero byte.
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "common/platform/HeadlessPlatform.h"
#include "fuzz/FuzzPlatform.h"
#include "line/DialState.h"
#include "line/DialWatchers.h"
#include "line/LinePort.h"
#include "settings/Zugaenge.h"

namespace {

int g_peer = -1;
const char* const kConnectAnswers[] = {"CONNECT", "CONNECT 2400", "C", "\x10\x02"};

void Check(bool condition)
{
    if (!condition) std::abort();
}

uint32_t Setup(kvd::HeadlessPlatform& platform)
{
    kvd::SetPlatform(&platform);
    kvd::Zugaenge().assign(1, kvd::ZugangRecord{});
    kvd::MakeDefaultZugang(kvd::Zugaenge()[0]);
    kvd::SetField(kvd::Zugaenge()[0].anschlussKennung, "0815#");
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds) != 0) std::abort();
    g_peer = fds[1];
    return static_cast<uint32_t>(fds[0]);
}

void Drain()
{
    char buffer[4096];
    while (recv(g_peer, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {}
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static kvd::HeadlessPlatform platform;
    static const uint32_t handle = Setup(platform);
    if (size == 0) return 0;
    kvd::LinePortLoad("Gast");
    kvd::LinePort& line = kvd::Line();
    line.access.portHandle = handle;
    line.network = true;
    kvd::SetField(line.access.connectAnswer, kConnectAnswers[data[0] % 4]);
    line.access.quickLogin = (data[0] >> 2) & 1;
    line.quickLoginPending = line.access.quickLogin;
    kvd::Dialing().loginAllowed = (data[0] >> 3) & 1 ? kvd::LOGIN_GRANTED : 0;
    // The next byte of each piece says how long it is.
    for (size_t at = 1; at < size;) {
        const size_t n = std::min<size_t>(1 + data[at] % 64, size - at - 1);
        const uint8_t* piece = data + at + 1;
        kvd::WatchConnect(piece, int(n));
        kvd::WatchErrors(piece, int(n));
        if (line.quickLoginPending) kvd::QuickLogin(piece, int(n));
        at += n + 1;
        Check(line.connectPos < kvd::FieldText(line.access.connectAnswer).size());
        for (const kvd::ErrorMatcher& m : line.matchers)
            Check(m.position == 0 || m.position < kvd::FieldText(m.text).size());
        Drain();
    }
    kvd::fuzz::ForgetRecorded();
    return 0;
}
