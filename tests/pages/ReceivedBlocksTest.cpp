// The received-block dispatcher over the frame queue.
#include "tests/pages/PagesTestSupport.h"

#include <algorithm>
#include <fstream>

#include "decoder/CeptParser.h"
#include "decoder/DecoderScreen.h"
#include "decoder/PageDump.h"
#include "pages/ProtocolCommand.h"
#include "pages/ProtocolRecorder.h"
#include "pages/ReceivedBlocks.h"
#include "pages/TransferMode.h"

namespace kvd {
namespace {

// Queue asserts that the frame fitted, so a full queue is not mistaken for a dispatcher that
// delivers nothing.
struct ReceivedBlocks : PagesTest {
    void Queue(int kind, const std::string& text) { ASSERT_TRUE(QueueFrame(kind, Str(text))); }
};

// The frame is neither recorded, decoded nor routed, and it stays in the queue instead of being
// dropped.
TEST_F(ReceivedBlocks, NothingHappensWhileTheLineIsClosed)
{
    ProtocolCommand(PROT_RECORD, Path("r.PRO"));
    Queue(FRAME_OUTSIDE, "Hallo");
    DispatchReceivedBlocks();
    EXPECT_TRUE(Received().telesoftware.empty());
    EXPECT_EQ(PageTextRow(0).substr(0, 5), "     ");
    EXPECT_TRUE(ReadFile("r.PRO").empty());
    EXPECT_NE(QueuedBytes(), 0u);
}

// One call takes both frames. Their records have 4 + 3 and 4 + 2 bytes.
TEST_F(ReceivedBlocks, RecordsTwoBlocksAsThirteenBytesAndEmptiesTheQueue)
{
    SetLineOpen(true);
    ProtocolCommand(PROT_RECORD, Path("r.PRO"));
    Queue(FRAME_OUTSIDE, "abc");
    Queue(FRAME_TRANSPARENT, "de");
    DispatchReceivedBlocks();
    EXPECT_EQ(ReadFile("r.PRO"), Join({{0x10, 0x00, 0x03, 0x00}, Str("abc"), {0x04, 0x00, 0x02, 0x00}, Str("de")}));
    EXPECT_TRUE(QueueDrained());
}

// What the file and the page held when the telesoftware receiver got a block.
struct SeenByReceiver {
    size_t fileSize;
    std::string row;
};
// Kept outside the test because onTelesoftware is a plain function pointer, and a lambda that
// captures does not convert to one.
std::vector<SeenByReceiver> g_seen;
std::string g_recording;

// The receiver looks at file and page while it is being called. A record of three bytes takes
// seven in the file, so sizes of 7, 14 and 21 show that a frame's own record is already there and
// the next frame's is not: each frame goes through all steps before the next is taken.
TEST_F(ReceivedBlocks, EachFrameIsRecordedThenDecodedThenRouted)
{
    SetLineOpen(true);
    g_recording = Path("r.PRO");
    g_seen.clear();
    Received().onTelesoftware = [] {
        // Opened at its end, so tellg gives the file's size. The dispatcher must have written the
        // record out by now, or this second stream would not see it.
        std::ifstream in(g_recording, std::ios::binary | std::ios::ate);
        g_seen.push_back({size_t(in.tellg()), PageTextRow(0).substr(0, 6)});
    };
    ProtocolCommand(PROT_RECORD, g_recording);
    Queue(FRAME_TEXT, "abc");
    Queue(FRAME_TRANSPARENT, "XYZ");
    Queue(FRAME_OUTSIDE, "def");
    DispatchReceivedBlocks();
    ASSERT_EQ(g_seen.size(), 3u);
    EXPECT_EQ(g_seen[0].fileSize, 7u);
    EXPECT_EQ(g_seen[0].row, "abc   ");
    EXPECT_EQ(g_seen[1].fileSize, 14u);
    EXPECT_EQ(g_seen[1].row, "abc   ");  // transparent data is not decoded
    EXPECT_EQ(g_seen[2].fileSize, 21u);
    EXPECT_EQ(g_seen[2].row, "abcdef");
    EXPECT_EQ(Received().telesoftware[1].data, Str("XYZ"));
    EXPECT_EQ(Received().telesoftware[2].kind, FRAME_OUTSIDE);
}

// Two modes are exclusive: TRANSFER_TELESOFTWARE keeps even transparent frames from the FIF
// receiver, and TRANSFER_FIF sends frames of other kinds there too. Otherwise the telesoftware
// receiver gets the frame, and the FIF receiver gets it as well if it is transparent. An unknown
// mode such as 7 acts like TRANSFER_NONE.
TEST_F(ReceivedBlocks, TransferModeChoosesTheReceivers)
{
    SetLineOpen(true);
    const struct {
        int mode;
        int kind;
        bool telesoftware;
        bool fif;
    } cases[] = {
        {TRANSFER_NONE, FRAME_OUTSIDE, true, false},
        {TRANSFER_NONE, FRAME_TEXT, true, false},
        {TRANSFER_NONE, FRAME_TRANSPARENT, true, true},
        {TRANSFER_TELESOFTWARE, FRAME_TRANSPARENT, true, false},
        {TRANSFER_FIF, FRAME_OUTSIDE, false, true},
        {TRANSFER_FIF, FRAME_TRANSPARENT, false, true},
        {7, FRAME_TRANSPARENT, true, true},
        {7, FRAME_TEXT, true, false},
    };
    for (const auto& c : cases) {
        // The counts below are per case, so the log starts empty each time.
        Received() = ReceiverLog{};
        g_transferMode = c.mode;
        Queue(c.kind, "q");
        DispatchReceivedBlocks();
        EXPECT_EQ(Received().telesoftware.size(), c.telesoftware ? 1u : 0u) << c.mode << " " << c.kind;
        EXPECT_EQ(Received().fif.size(), c.fif ? 1u : 0u) << c.mode << " " << c.kind;
    }
}

}  // namespace
}  // namespace kvd
