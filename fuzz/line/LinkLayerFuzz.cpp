// The link layer over any byte stream, cut into receive steps of any size:
// the frames stay inside the queue, and every frame holds data.
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "common/platform/HeadlessPlatform.h"
#include "fuzz/FuzzPlatform.h"
#include "line/FrameQueue.h"
#include "line/LinePort.h"
#include "line/ReceiveStep.h"
#include "settings/Zugaenge.h"

namespace {

int g_peer = -1;

void Setup(kvd::HeadlessPlatform& platform)
{
    kvd::SetPlatform(&platform);
    kvd::Zugaenge().assign(1, kvd::ZugangRecord{});
    kvd::MakeDefaultZugang(kvd::Zugaenge()[0]);
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds) != 0) std::abort();
    g_peer = fds[1];
    // Every answer is a send of its own and a unix socket counts each one
    // whole: room for a step's worth of answers, so that the link layer's
    // write never waits for a reader the harness only runs between steps.
    const int room = 8 << 20;
    setsockopt(fds[0], SOL_SOCKET, SO_SNDBUFFORCE, &room, sizeof room);
    setsockopt(fds[1], SOL_SOCKET, SO_RCVBUFFORCE, &room, sizeof room);
    kvd::LinePortLoad("Gast");
    kvd::Line().access.portHandle = static_cast<uint32_t>(fds[0]);
    kvd::Line().network = true;
}

void DrainAnswers()
{
    char buffer[4096];
    while (recv(g_peer, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {}
}

void CheckAndDrainFrames()
{
    kvd::FrameQueue& q = kvd::TheFrameQueue();
    size_t offset = 0;
    kvd::Frame f{};
    while (kvd::FrameQueueNext(q, offset, f)) {
        if (f.length == 0 || (f.kind != 1 && f.kind != 4 && f.kind != 16)) std::abort();
    }
    if (offset > q.writePos) std::abort();
    kvd::FrameQueueClear(q);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static kvd::HeadlessPlatform platform;
    static bool ready = false;
    if (!ready) {
        Setup(platform);
        ready = true;
    }
    const uint32_t handle = kvd::Line().access.portHandle;
    kvd::LinePortLoad("Gast");
    kvd::Line().access.portHandle = handle;
    kvd::Line().network = true;
    // The first byte of each piece says how long the receive step is.
    size_t at = 0;
    while (at < size) {
        const size_t step = 1 + data[at] % kvd::kReceiveBufferSize;
        ++at;
        const size_t n = step < size - at ? step : size - at;
        if (n > 0 && send(g_peer, data + at, n, 0) != static_cast<ssize_t>(n)) std::abort();
        kvd::ReceiveStep();
        at += n;
        CheckAndDrainFrames();
        DrainAnswers();
        if (kvd::Line().link.count > kvd::kBlockBufferSize) std::abort();
    }
    kvd::fuzz::ForgetRecorded();
    return 0;
}
