/*
 * Gives each page test a fresh decoder, recorder, settings and frame queue, a temporary folder,
 * and helpers that build protocol bytes and inspect posted messages. SetUp installs two logging
 * receivers, so delivered download blocks end up in the log that Received() returns. Nearly all of
 * this state is global to the process, so SetUp resets it before a test and TearDown detaches what
 * belongs to the fixture.
 */
#include "tests/pages/PagesTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "decoder/Decoder.h"
#include "decoder/DecoderEvents.h"
#include "line/FrameQueue.h"
#include "line/LinePort.h"
#include "pages/DownloadReceivers.h"
#include "pages/OpenByExtension.h"
#include "pages/ProtocolRecorder.h"
#include "pages/TransferMode.h"
#include "settings/SystemSettings.h"

namespace kvd {

namespace {

ReceiverLog g_received;

void LogTelesoftware(uint16_t length, const uint8_t* data, int kind)
{
    g_received.telesoftware.push_back({kind, Bytes(data, data + length)});
    // Called after the block is logged, so the hook already finds it in the list.
    if (g_received.onTelesoftware) g_received.onTelesoftware();
}

// This receiver is given no frame kind, so -1 is stored in its place.
void LogFif(uint16_t length, const uint8_t* data) { g_received.fif.push_back({-1, Bytes(data, data + length)}); }

}  // namespace

ReceiverLog& Received() { return g_received; }

Bytes Str(const std::string& text) { return {text.begin(), text.end()}; }

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Builds a record as it stands in the file: kind and length, two bytes each with the low byte
// first, then the data. Kind 16 with 16 bytes of data begins 10 00 10 00. Data must stay below
// 65536 bytes or the length field wraps.
Bytes RecordBytes(uint16_t kind, const Bytes& data)
{
    const auto length = uint16_t(data.size());
    return Join({{uint8_t(kind), uint8_t(kind >> 8), uint8_t(length), uint8_t(length >> 8)}, data});
}

// A port handle other than 0 is what marks the line as open.
void SetLineOpen(bool open) { Line().access.portHandle = open ? 1 : 0; }

bool QueueFrame(int kind, const Bytes& data)
{
    return FrameQueueAppend(TheFrameQueue(), uint16_t(kind), data.data(), uint16_t(data.size()));
}

size_t QueuedBytes() { return TheFrameQueue().fill; }

bool QueueDrained()
{
    // An empty queue is not enough: the write position must be back at 0 and the whole area wiped
    // to zero.
    const FrameQueue& q = TheFrameQueue();
    return q.fill == 0 && q.writePos == 0 &&
           std::all_of(std::begin(q.area), std::end(q.area), [](uint8_t b) { return b == 0; });
}

void FreshDecoder()
{
    TheDecoder() = Decoder{};
    InitDecoder();
}

void PagesTest::SetUp()
{
    SetPlatform(&plat);
    FreshDecoder();
    Recorder() = ProtocolRecorder{};
    Sys() = SystemSettings{};
    g_transferMode = TRANSFER_NONE;
    SetLineOpen(false);
    FrameQueueClear(TheFrameQueue());
    g_received = ReceiverLog{};
    SetDownloadReceivers({.telesoftware = LogTelesoftware, .fif = LogFif});
    ResetOpenActions();
    std::string folder = (std::filesystem::temp_directory_path() / "kvd-pages-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    dir = folder;
}

void PagesTest::TearDown()
{
    std::filesystem::remove_all(dir);
    ResetDownloadReceivers();
    ResetOpenActions();
    Recorder() = ProtocolRecorder{};
    SetLineOpen(false);
    // The platform is a member of the fixture, so the global pointer must be cleared before the
    // fixture is destroyed.
    SetPlatform(nullptr);
}

std::string PagesTest::WriteFile(const std::string& name, const Bytes& bytes) const
{
    std::ofstream out(Path(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return Path(name);
}

Bytes PagesTest::ReadFile(const std::string& name) const
{
    // An absolute name is used as it is, others are looked up in the test's folder. The name must
    // not be empty, as its first character is read.
    std::ifstream in(name.front() == '/' ? name : Path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int PagesTest::ContinuesPosted() const
{
    int n = 0;
    // Each match adds 1. The messages are only counted and stay in the queue.
    for (const Message& m : plat.queue_)
        n += m.target == TGT_DECODER && m.msg == WM_DECODER_EVENT && m.p1 == DEC_MSG_PROTCONTINUE;
    return n;
}

std::vector<uint32_t> PagesTest::PostedTo(int target) const
{
    std::vector<uint32_t> msgs;
    for (const Message& m : plat.queue_)
        if (m.target == target) msgs.push_back(m.msg);
    return msgs;
}

}  // namespace kvd
