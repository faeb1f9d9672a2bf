// A protocol made of the historic page streams, cut into blocks as the line
// would deliver them, plays page by page and leaves the page model at every
// page end exactly as the stream fed page by page, and at its end exactly as
// the stream fed whole.
#include "tests/pages/PagesTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "decoder/CeptParser.h"
#include "decoder/Decoder.h"
#include "decoder/DecoderEvents.h"
#include "decoder/DecoderScreen.h"
#include "pages/ProtocolCommand.h"
#include "pages/ProtocolFile.h"
#include "pages/ProtocolRecorder.h"
#include "tests/support/HistoricPages.h"

namespace kvd {
namespace {

using RealPagesPlayback = PagesTest;

Bytes Corpus()
{
    Bytes stream;
    for (const Bytes& page : test::HistoricPages()) stream.insert(stream.end(), page.begin(), page.end());
    return stream;
}

Bytes Image() { return {ScreenImage(), ScreenImage() + kDecoderImageSize}; }

// The page model after each page end, the stream fed one page at a time.
std::vector<Bytes> PageByPage(const Bytes& stream)
{
    FreshDecoder();
    std::vector<Bytes> images;
    auto start = stream.begin();
    for (auto dct = std::find(start, stream.end(), 0x1A); dct != stream.end();
         dct = std::find(start, stream.end(), 0x1A)) {
        DecoderFeed(TheDecoder(), &*start, size_t(dct + 1 - start), FRAME_OUTSIDE);
        images.push_back(Image());
        start = dct + 1;
    }
    return images;
}

Bytes FedWhole(const Bytes& stream)
{
    FreshDecoder();
    DecoderFeed(TheDecoder(), stream.data(), stream.size(), FRAME_OUTSIDE);
    return Image();
}

// Blocks of 1 to 510 bytes, as the receive step reads them.
void WriteProtocol(const std::string& name, const Bytes& stream)
{
    ASSERT_TRUE(CreateProtocolFile(name));
    std::mt19937 random(5);
    for (size_t at = 0; at < stream.size();) {
        const size_t length = std::min<size_t>(1 + random() % 510, stream.size() - at);
        ASSERT_TRUE(AppendProtocolRecord(name, FRAME_OUTSIDE, stream.data() + at, uint16_t(length)));
        at += length;
    }
}

TEST_F(RealPagesPlayback, EveryPageEndsAsIfTheStreamHadBeenFedWhole)
{
    const Bytes stream = Corpus();
    if (stream.empty()) GTEST_SKIP() << "no historic pages at " << KVD_PAGES_DIR;
    const std::vector<Bytes> pages = PageByPage(stream);
    const Bytes whole = FedWhole(stream);
    ASSERT_GT(pages.size(), 200u);
    const std::string name = Path("corpus.PRO");
    WriteProtocol(name, stream);
    plat.RegisterTarget(TGT_DECODER, [](const Message& m) -> intptr_t {
        if (m.msg == WM_DECODER_EVENT && m.p1 == DEC_MSG_PROTCONTINUE) ProtocolCommand(PROT_CONTINUE, "");
        return 0;
    });

    FreshDecoder();
    int result = ProtocolCommand(PROT_PLAY, name);
    size_t page = 0;
    while (result == PROT_OK && Recorder().state == PROT_PLAYING) {
        while (plat.DispatchOne()) {}
        if (!Recorder().waiting) break;
        ASSERT_LT(page, pages.size());
        ASSERT_TRUE(Image() == pages[page]) << "page " << page;
        ++page;
        plat.dispatched.clear();
        result = ProtocolCommand(PROT_CONTINUE, "");
    }
    EXPECT_EQ(page, pages.size());
    EXPECT_EQ(Recorder().state, PROT_IDLE);
    EXPECT_TRUE(Image() == whole);
}

}  // namespace
}  // namespace kvd
