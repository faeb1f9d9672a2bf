/*
 * Gives each decoder test a fresh decoder whose requests to the outside end up in one log shared
 * by the whole process. SetUp installs the platform, the recording sink and a new page in that
 * order, then empties the log and the message queue, so that a test sees only what its own bytes
 * caused. Feed hands bytes to the interpreter, and their effects are read back from the log, the
 * queue or a copy of the page image.
 */
#include "tests/decoder/DecoderTestSupport.h"

#include <fstream>
#include <iterator>

#include "decoder/DecoderEvents.h"
#include "decoder/DecoderSink.h"
#include "tests/support/DecoderScript.h"

namespace kvd {

namespace {

SinkLog g_log;

DecoderSink RecordingSink()
{
    // A blit down is logged as -top - 1 because -top alone would make row 0 look the same in both
    // directions.
    return {
        .drawing = {
            .drawScreen = [] { ++g_log.screenDraws; },
            .scrollBlit = [](int top, int, bool up) { g_log.blits.push_back(up ? top : -top - 1); },
            .paintBackground = [](int colour) { g_log.backgrounds.push_back(colour); },
            .colourTableChanged = [] { ++g_log.colourTables; },
            .dclutChanged = [] { ++g_log.dcluts; },
        },
        .line = {
            .write = [](const uint8_t* data, size_t count) { g_log.sent.insert(g_log.sent.end(), data, data + count); },
            .isOpen = [] { return g_log.lineOpen; },
        },
        .layout = {.relayout = [](int columns) { g_log.relayouts.push_back(columns); }},
        .fif = {.pageEnd = [] { ++g_log.fifPageEnds; }, .downloading = [] { return g_log.fifDownload; }},
    };
}

}  // namespace

SinkLog& Log() { return g_log; }

void FreshDecoder() { test::MakeFresh(ActiveDecoder()); }

void DecoderTest::SetUp()
{
    SetPlatform(&plat);
    g_log = SinkLog{};
    ActiveDecoder().sink = RecordingSink();
    FreshDecoder();
    // Starting the decoder can itself call the sink and post messages, so log and queue are
    // emptied once more after it.
    g_log = SinkLog{};
    plat.queue_.clear();
}

// The platform is a member of the fixture and goes away with it, so the global pointer must not
// outlive the test.
void DecoderTest::TearDown() { SetPlatform(nullptr); }

void DecoderTest::Feed(const std::vector<uint8_t>& bytes, int kind)
{
    DecoderFeed(decoder, bytes.data(), bytes.size(), kind);
}

std::vector<std::pair<int, intptr_t>> DecoderTest::Events() const
{
    std::vector<std::pair<int, intptr_t>> events;
    for (const Message& m : plat.queue_)
        if (m.target == TGT_DECODER && m.msg == WM_DECODER_EVENT) events.emplace_back(int(m.p1), m.p2);
    return events;
}

std::vector<uint8_t> Bytes(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

std::vector<uint8_t> Str(const std::string& text) { return {text.begin(), text.end()}; }

std::vector<uint8_t> ImageCopy()
{
    const uint8_t* image = ScreenImage();
    return {image, image + kDecoderImageSize};
}

std::vector<uint8_t> ReadFileBytes(const std::string& path)
{
    // A file that cannot be opened gives an empty vector, not an error.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace kvd
