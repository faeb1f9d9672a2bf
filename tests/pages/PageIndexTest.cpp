// The session browser's index of a protocol made of the historic pages: every
// page it offers is the page playback shows at that page end, byte for byte
// of the page model, and a search finds the pages that hold a word.
#include "tests/pages/PagesTestSupport.h"

#include <random>

#include <sys/stat.h>

#include "decoder/CeptParser.h"
#include "decoder/Decoder.h"
#include "decoder/DecoderEvents.h"
#include "decoder/DecoderScreen.h"
#include "decoder/DecoderSink.h"
#include "decoder/PageText.h"
#include "pages/PageIndex.h"
#include "pages/ProtocolCommand.h"
#include "pages/ProtocolFile.h"
#include "pages/ProtocolRecorder.h"
#include "tests/support/HistoricPages.h"

namespace kvd {
namespace {

using PageIndexTest = PagesTest;

Bytes ImageOf(const Decoder& decoder)
{
    UsingDecoder reading(const_cast<Decoder&>(decoder));
    return {ScreenImage(), ScreenImage() + kDecoderImageSize};
}

// Blocks of 1 to 510 bytes as the line gives them, and a transparent block
// between pages as a download would leave it.
std::string CorpusProtocol(const std::string& name)
{
    Bytes stream;
    for (const Bytes& page : test::HistoricPages()) stream.insert(stream.end(), page.begin(), page.end());
    if (!CreateProtocolFile(name)) return "";
    std::mt19937 random(7);
    for (size_t at = 0; at < stream.size();) {
        const size_t length = std::min<size_t>(1 + random() % 510, stream.size() - at);
        if (!AppendProtocolRecord(name, FRAME_OUTSIDE, stream.data() + at, uint16_t(length))) return "";
        if (at == 0)
            AppendProtocolRecord(name, FRAME_TRANSPARENT,
                                 Str("\x0c\x1a"
                                     "x")
                                     .data(),
                                 3);
        at += length;
    }
    return name;
}

struct Played {
    std::vector<Bytes> images;
    std::vector<std::string> texts;
};

// The protocol as playback shows it, page end by page end and at its end.
Played Playback(HeadlessPlatform& plat, const std::string& name)
{
    Played played;
    int result = ProtocolCommand(PROT_PLAY, name);
    while (result == PROT_OK && Recorder().state == PROT_PLAYING) {
        while (plat.DispatchOne()) {}
        if (!Recorder().waiting) break;
        played.images.push_back(ImageOf(TheDecoder()));
        played.texts.push_back(WholePageText());
        result = ProtocolCommand(PROT_CONTINUE, "");
    }
    played.images.push_back(ImageOf(TheDecoder()));
    played.texts.push_back(WholePageText());
    return played;
}

TEST_F(PageIndexTest, EveryPageIsThePagePlaybackShowsAndASearchFindsThePagesOfAWord)
{
    if (test::HistoricPages().empty()) GTEST_SKIP() << "no historic pages";
    const std::string name = CorpusProtocol(Path("archiv.PRO"));
    ASSERT_FALSE(name.empty());
    plat.RegisterTarget(TGT_DECODER, [](const Message& m) -> intptr_t {
        if (m.msg == WM_DECODER_EVENT && m.p1 == DEC_MSG_PROTCONTINUE) ProtocolCommand(PROT_CONTINUE, "");
        return 0;
    });
    LoadExtractTable(KVD_TEST_PROGRAM_DIR "ASC2KVD.TAB");
    FreshDecoder();
    PageIndex index;
    ASSERT_EQ(index.Open(name, TheDecoder()), INDEX_OPENED);
    const Played played = Playback(plat, name);
    ASSERT_GT(played.images.size(), 200u);

    const size_t queued = plat.queue_.size();
    while (index.Step(2)) {}
    EXPECT_EQ(plat.queue_.size(), queued) << "the index's own decoder tells no window of its page ends";
    ASSERT_EQ(index.Pages().size(), played.images.size());
    for (size_t k = 0; k < played.images.size(); ++k)
        ASSERT_TRUE(ImageOf(index.PageDecoder(k)) == played.images[k]) << "page " << k;

    static int drawn = 0;
    ResetDecoderSink();
    SetDecoderDrawing({.drawScreen = [] { ++drawn; }});
    ShowIndexedPage(index, 100);
    EXPECT_TRUE(ImageOf(TheDecoder()) == played.images[100]) << "a click shows the page at once";
    EXPECT_EQ(drawn, 1) << "and has it drawn whole through the program's own sink";
    ResetDecoderSink();

    std::vector<size_t> holding;
    for (size_t k = 0; k < played.texts.size(); ++k)
        if (played.texts[k].find("gegen\xFC"
                                 "ber") != std::string::npos)
            holding.push_back(k);
    ASSERT_EQ(holding.size(), 3u);
    EXPECT_EQ(index.Find("GEGENUEBER"), holding) << "capitals and the umlaut spelled out";
    EXPECT_EQ(index.Find("Gegenüber"), holding);
    EXPECT_TRUE(index.Find("").empty());
    SetExtractTable({});
}

TEST_F(PageIndexTest, AFileThatIsNoProtocolOfThisSystemIsRefused)
{
    PageIndex index;
    EXPECT_EQ(index.Open(Path("fehlt.PRO"), TheDecoder()), INDEX_UNREADABLE);
    const std::string old = WriteFile("alt.PRO", Bytes(64, 0));
    EXPECT_EQ(index.Open(old, TheDecoder()), INDEX_OLD_FORMAT);
    // Reading a FIFO would wait for a writer that never comes.
    ASSERT_EQ(mkfifo(Path("fifo.PRO").c_str(), 0600), 0);
    EXPECT_EQ(index.Open(Path("fifo.PRO"), TheDecoder()), INDEX_UNREADABLE);
    EXPECT_EQ(index.Open(Path(""), TheDecoder()), INDEX_UNREADABLE) << "a folder";
}

}  // namespace
}  // namespace kvd
