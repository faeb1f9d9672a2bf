/*
 * Connects the line object to a test that plays the far end, with one static status recording what
 * the line asks of the application. Receive writes bytes into the peer socket and runs a receive
 * step; TakeFrames, Sent and the other Take calls then fetch the results and remove them, so each
 * check sees what is new. Since the status outlives a test, InstallFakeHooks resets it in every
 * SetUp.
 */
#include "tests/line/LineFixture.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

#include "decoder/DecoderEvents.h"
#include "decoder/DecoderScreen.h"
#include "line/DialState.h"
#include "line/FrameQueue.h"
#include "line/LineHooks.h"
#include "line/ReceiveStep.h"
#include "settings/Zugaenge.h"

namespace kvd::test {

FakeStatus& Status()
{
    static FakeStatus status;
    return status;
}

void InstallFakeHooks()
{
    Status() = FakeStatus{};
    LineHooks hooks{};
    hooks.connectionState = [] { return Status().state; };
    hooks.setAppStatus = [](int event) {
        Status().events.push_back(event);
        // Only events 1 to 4 are connection states. Others are recorded but leave the state alone.
        if (event >= 1 && event <= 4) Status().state = event;
    };
    hooks.setStartFile = [](const std::string& path) { Status().startFiles.push_back(path); };
    hooks.dispatchReceivedBlocks = [] { ++Status().dispatches; };
    hooks.requestHangUp = [] { ++Status().hangUpRequests; };
    hooks.showStatusMessage = [](int id) { Status().statusMessages.push_back(id); };
    SetLineHooks(hooks);
}

std::vector<SeenFrame> TakeFrames()
{
    std::vector<SeenFrame> frames;
    FrameQueue& q = TheFrameQueue();
    size_t offset = 0;
    Frame f{};
    while (FrameQueueNext(q, offset, f))
        frames.push_back({f.kind, std::string(reinterpret_cast<const char*>(f.data), f.length)});
    FrameQueueClear(q);
    return frames;
}

void LineFixture::SetUp()
{
    SetPlatform(&platform);
    platform.wallClockSeconds = 1700000000;
    InstallFakeHooks();
    InitDecoder();
    Zugaenge().assign(1, ZugangRecord{});
    MakeDefaultZugang(Zugaenge()[0]);
    SetField(Zugaenge()[0].name, "Test");
    // The access is found by the name given just above, so it has to be in the table before the
    // load.
    ASSERT_EQ(LinePortLoad("Test"), 1);
    Dialing() = DialState{};
    int fds[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds), 0);
    // Set after the load, which fills in the access. A handle other than 0 is what makes the line
    // count as open.
    Line().access.portHandle = static_cast<uint32_t>(fds[0]);
    Line().network = true;
    peer = fds[1];
}

void LineFixture::TearDown()
{
    // Tests may close either end themselves; handle 0 and peer -1 mark an end that must not be
    // closed again.
    if (Line().access.portHandle != 0) close(static_cast<int>(Line().access.portHandle));
    Line().access.portHandle = 0;
    if (peer >= 0) close(peer);
    SetLineHooks(LineHooks{});
    SetPlatform(nullptr);
}

void LineFixture::Reload()
{
    // The load does not keep the socket, so the handle is saved before it and put back with the
    // network flag.
    const uint32_t handle = Line().access.portHandle;
    ASSERT_EQ(LinePortLoad("Test"), 1);
    Line().access.portHandle = handle;
    Line().network = true;
}

int LineFixture::Receive(const std::string& bytes)
{
    // Empty input sends nothing and just runs a step, which is how the tests let time-outs fall
    // due.
    if (!bytes.empty()) {
        EXPECT_EQ(send(peer, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    }
    return ReceiveStep();
}

std::string LineFixture::Sent()
{
    std::string text;
    char buffer[4096];
    for (;;) {
        // Does not wait: with nothing left to read, recv returns -1 and the text so far is the
        // result.
        const ssize_t n = recv(peer, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n <= 0) return text;
        text.append(buffer, static_cast<size_t>(n));
    }
}

std::vector<int> LineFixture::TakeDecoderEvents()
{
    std::vector<int> codes;
    for (const Message& m : platform.queue_)
        if (m.target == TGT_DECODER && m.msg == WM_DECODER_EVENT) codes.push_back(static_cast<int>(m.p1));
    // Removes every message for the decoder, also those that are not decoder events and were not
    // counted.
    std::erase_if(platform.queue_, [](const Message& m) { return m.target == TGT_DECODER; });
    return codes;
}

int LineFixture::TakeHangUpRequests() { return std::exchange(Status().hangUpRequests, 0); }

}  // namespace kvd::test
