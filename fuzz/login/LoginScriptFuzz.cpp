// The login script fed by received pages: arbitrary bytes go through a fresh
// decoder in pieces, every page end it reports runs the script, as the
// decoder window does. The script's step stays one of its own, it ends within
// a bounded number of page ends, and it sends no more than the login fields.
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "common/platform/HeadlessPlatform.h"
#include "decoder/CeptParser.h"
#include "decoder/Decoder.h"
#include "decoder/DecoderEvents.h"
#include "fuzz/FuzzPlatform.h"
#include "line/ConnectionHandlers.h"
#include "line/DialState.h"
#include "line/LinePort.h"
#include "settings/Zugaenge.h"

namespace {

int g_peer = -1;
size_t g_sent = 0;
// Every field with its terminator, the Folgekommando, and the key codes the
// send table may make of each character.
constexpr size_t kMostSent = 20 * (14 + 22 + 6 + 10 + 255);

void Check(bool condition)
{
    if (!condition) std::abort();
}

uint32_t Setup(kvd::HeadlessPlatform& platform)
{
    kvd::SetPlatform(&platform);
    kvd::Zugaenge().assign(1, kvd::ZugangRecord{});
    kvd::ZugangRecord& z = kvd::Zugaenge()[0];
    kvd::MakeDefaultZugang(z);
    kvd::SetField(z.anschlussKennung, "0815#");
    kvd::SetField(z.teilnehmerNummer, "123456");
    kvd::SetField(z.mitbenutzerNummer, "0001");
    kvd::SetField(z.kennwort, "geheim");
    kvd::SetField(z.folgeKommando, "*1#");
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds) != 0) std::abort();
    g_peer = fds[1];
    return static_cast<uint32_t>(fds[0]);
}

void Drain()
{
    char buffer[4096];
    for (ssize_t n; (n = recv(g_peer, buffer, sizeof buffer, MSG_DONTWAIT)) > 0;) g_sent += size_t(n);
}

// Runs the script on the page ends waiting, and on those it posts itself.
void RunPageEnds(kvd::HeadlessPlatform& platform)
{
    for (int round = 0; round < 16; ++round) {
        std::vector<intptr_t> ends;
        for (const kvd::Message& m : platform.queue_)
            if (m.msg == kvd::WM_DECODER_EVENT && m.p1 == kvd::DEC_MSG_DCT) ends.push_back(m.p2);
        platform.queue_.clear();
        if (ends.empty()) return;
        for (intptr_t at : ends) {
            kvd::OnDecPageEnd(int(at & 0xFFFF), int(at >> 16));
            Check(kvd::Dialing().loginStep >= 0 && kvd::Dialing().loginStep <= 7);
        }
    }
    std::abort();  // the script kept posting page ends to itself
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static kvd::HeadlessPlatform platform;
    static const uint32_t handle = Setup(platform);
    static kvd::Decoder decoder;
    decoder = kvd::Decoder{};
    kvd::UsingDecoder inUse(decoder);
    kvd::InitDecoder();
    kvd::LinePortLoad("Gast");
    kvd::Line().access.portHandle = handle;
    kvd::Line().network = true;
    kvd::Dialing().loginAllowed = kvd::LOGIN_GRANTED;
    kvd::Dialing().loginStep = 1;
    g_sent = 0;
    for (size_t at = 0; at < size;) {
        const size_t n = std::min<size_t>(1 + data[at] % 128, size - at);
        kvd::DecoderFeed(decoder, data + at, n, kvd::FRAME_OUTSIDE);
        at += n;
        RunPageEnds(platform);
        Drain();
    }
    Check(g_sent <= kMostSent);
    kvd::fuzz::ForgetRecorded();
    return 0;
}
