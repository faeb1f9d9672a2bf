// The link layer fed through the receive step, byte streams in and frames and
// answers out, as the service and the terminal see them.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include "decoder/CeptParser.h"
#include "decoder/DecoderEvents.h"
#include "decoder/DecoderWork.h"
#include "line/Crc16.h"
#include "line/FrameQueue.h"
#include "line/LinePort.h"
#include "line/LinkLayer.h"
#include "line/PortIo.h"
#include "line/ReceiveStep.h"
#include "tests/line/LineFixture.h"
#include "tests/support/ByteWords.h"

namespace kvd::test {

namespace {

// The words Link understands besides quoted text and hex pairs: STX "AB" ETX 20 B5 becomes six
// bytes.
const ByteName kLinkNames[] = {{"SOH", SOH}, {"STX", STX}, {"ETX", ETX}, {"EOT", EOT}, {"ENQ", ENQ}, {"ACK", ACK},
                               {"BEL", BEL}, {"DLE", DLE}, {"NAK", NAK}, {"SYN", SYN}, {"ETB", ETB}};

// Link-protocol bytes written by the names of their control characters.
std::string Link(std::string_view words) { return Words(words, kLinkNames); }

uint16_t CrcOf(const std::string& bytes)
{
    uint16_t crc = 0;
    for (char c : bytes) crc = Crc16Update(crc, static_cast<uint8_t>(c));
    return crc;
}

// Framing bytes followed by the CRC over covered, low byte first.
std::string WithCrc(const std::string& framed, const std::string& covered)
{
    const uint16_t crc = CrcOf(covered);
    // For "AB" and ETX the CRC is 0xB520, so 20 goes out first and then B5.
    return framed + static_cast<char>(crc & 0xFF) + static_cast<char>(crc >> 8);
}

// The CRC covers the data and the end character but not the STX that opens the block.
std::string TextBlock(const std::string& data, char end = ETX) { return WithCrc(Link("STX") + data + end, data + end); }

// The two alternating acknowledgements, and the answer that asks the sender to wait.
const std::string kAck0 = Link(R"(DLE "0")"), kAck1 = Link(R"(DLE "1")"), kWack = Link(R"(DLE ";")");

class LinkLayerTest : public LineFixture {};

TEST(Crc16, MatchesTheLinkProtocolsCheckValues)
{
    // The usual check string and value of the CRC-16 that starts at 0. The second value is the one
    // written out as 20 B5 in the blocks below.
    EXPECT_EQ(CrcOf("123456789"), 0xBB3D);
    EXPECT_EQ(CrcOf(Link(R"("AB" ETX)")), 0xB520);
}

TEST_F(LinkLayerTest, CompleteBlocksAreDeliveredAndAnsweredAlternately)
{
    // The first block is answered with the 1 and the second with the 0. Sending the same bytes
    // twice shows that a repeated block is delivered again and not dropped as a duplicate.
    const std::string block = Link(R"(STX "AB" ETX 20 B5)");
    EXPECT_EQ(Receive(block), 1);
    EXPECT_EQ(TakeFrames(), (std::vector<SeenFrame>{{FRAME_TEXT, "AB"}}));
    EXPECT_EQ(Sent(), kAck1);
    Receive(block);
    EXPECT_EQ(TakeFrames(), (std::vector<SeenFrame>{{FRAME_TEXT, "AB"}}));
    EXPECT_EQ(Sent(), kAck0);
    EXPECT_EQ(Line().link.state, LINK_IDLE);
}

TEST_F(LinkLayerTest, AWrongCrcIsAnsweredNakUntilABlockReset)
{
    // The low CRC byte is 21 instead of 20. After the NAK the link stays in the block state, so
    // whatever follows is read as block data.
    const std::string bad = Link(R"(STX "AB" ETX 21 B5)");
    Receive(bad);
    EXPECT_TRUE(TakeFrames().empty());
    EXPECT_EQ(Sent(), Link("NAK"));
    EXPECT_EQ(Line().link.state, LINK_TEXT_BLOCK);
    // The repeated block's STX counts into the CRC: it fails again.
    Receive(Link(R"(STX "AB" ETX 20 B5)"));
    EXPECT_EQ(Sent(), Link("NAK"));
    EXPECT_TRUE(TakeFrames().empty());
    // A block whose CRC matches (here one that counts its STX) is still refused while
    // NAK stands, and ends the block state.
    Receive(WithCrc(Link(R"(STX "AB" ETX)"), Link(R"(STX "AB" ETX)")));
    EXPECT_EQ(Sent(), Link("NAK"));
    EXPECT_TRUE(TakeFrames().empty());
    EXPECT_EQ(Line().link.state, LINK_IDLE);
    // A new STX in Idle resets the answer: the block is taken and acknowledged as due.
    Receive(TextBlock("AB"));
    EXPECT_EQ(TakeFrames(), (std::vector<SeenFrame>{{FRAME_TEXT, "AB"}}));
    // The refused blocks did not move the alternation, so the first block accepted still gets the
    // 1.
    EXPECT_EQ(Sent(), kAck1);
}

TEST_F(LinkLayerTest, EotOrEnqInsideABlockReturnToIdle)
{
    Receive(Link(R"(STX "AB" ETX 21 B5)"));
    Sent();
    // EOT leaves the block state without an answer, while the ENQ below leaves it with a NAK.
    Receive(Link("EOT"));
    EXPECT_EQ(Line().link.state, LINK_IDLE);
    EXPECT_EQ(Sent(), "");
    Receive(Link(R"(STX "cut" ENQ)"));
    EXPECT_EQ(Sent(), Link("NAK"));
    EXPECT_EQ(Line().link.state, LINK_IDLE);
    EXPECT_TRUE(TakeFrames().empty()) << "data of a block cut off before its CRC is never delivered";
}

TEST_F(LinkLayerTest, TransparentBlocksUndoTheDleDoubling)
{
    // On the wire a DLE in the data is doubled and another stands before ETX. The CRC counts the
    // data's DLE once and leaves out the one before ETX as well as the opening DLE STX.
    Receive(WithCrc(Link(R"(DLE STX "x" DLE DLE "y" DLE ETX)"), Link(R"("x" DLE "y" ETX)")));
    EXPECT_EQ(TakeFrames(), (std::vector<SeenFrame>{{FRAME_TRANSPARENT, Link(R"("x" DLE "y")")}}));
    EXPECT_EQ(Sent(), kAck1);
}

TEST_F(LinkLayerTest, AnIntermediateBlockIsAnsweredAckAndMayBeFollowedByATransparentOne)
{
    Receive(TextBlock("a", BEL));
    EXPECT_EQ(Sent(), Link("ACK"));
    // After an intermediate block the link is not idle, and the opening DLE STX now counts into
    // the CRC, unlike in a transparent block that starts from Idle.
    Receive(WithCrc(Link(R"(DLE STX "b" DLE ETX)"), Link(R"(DLE STX "b" ETX)")));
    EXPECT_EQ(Sent(), kAck1) << "the ACK did not move the alternation";
    EXPECT_EQ(TakeFrames(), (std::vector<SeenFrame>{{FRAME_TEXT, "a"}, {FRAME_TRANSPARENT, "b"}}));
}

TEST_F(LinkLayerTest, APollReadsWhatWaitsOnANetworkPortUpToItsBound)
{
    // A network port may take several receive steps in one poll, up to this many bytes, so that a
    // flood cannot hold the loop. A serial line gets a single step.
    const size_t bound = kNetworkStepsPerPoll * kReceiveBufferSize;
    const struct {
        const char* name;
        bool network;
        size_t sent;
        size_t read;
    } cases[] = {
        {"a page over TCP", true, 3000, 3000},
        {"a flood over TCP", true, bound + 5000, bound},
        {"a serial line", false, 3000, kReceiveBufferSize},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Line().network = c.network;
        Status().dispatches = 0;
        const std::string stream(c.sent, 'A');
        // The whole stream must fit into the socket at once, since nothing reads while it is being
        // sent.
        ASSERT_EQ(send(peer, stream.data(), stream.size(), 0), ssize_t(stream.size()));
        ReceiveWaiting();
        // What still waits in the socket tells how much the poll has read.
        const int waiting = PortBytesWaiting(int(Line().access.portHandle), true);
        EXPECT_EQ(c.sent - size_t(waiting), c.read);
        // Bytes divided by the step size, rounded up: a full buffer on the serial line gives
        // exactly one dispatch, and a last partial step counts too.
        EXPECT_EQ(Status().dispatches, int((c.read + kReceiveBufferSize - 1) / kReceiveBufferSize))
            << "every step's blocks are handed on before the next is read";
        while (PortBytesWaiting(int(Line().access.portHandle), true) > 0) ReceiveWaiting();
        // The fake hook counts without emptying the queue, so the frames are removed here and the
        // next case starts with socket and queue empty.
        TakeFrames();
    }
}

TEST_F(LinkLayerTest, HeadersAndIdleControls)
{
    // An ENQ that ends a header is answered with a header of the terminal's own.
    Receive(Link(R"(SOH "x" ENQ)"));
    EXPECT_EQ(Sent(), Link(R"(SOH "0@5" ETX)"));
    EXPECT_EQ(Line().link.state, LINK_IDLE);
    // A '/' header is skipped with all it holds up to its end.
    Receive(Link(R"(SOH "/skip" ENQ "me" ETX "after")"));
    EXPECT_EQ(Sent(), "");
    EXPECT_EQ(TakeFrames(), (std::vector<SeenFrame>{{FRAME_OUTSIDE, "after"}}));
    // Outside a block ENQ asks for the last acknowledgement. With no block received yet that is
    // the 0, which makes the 1 due for the first block.
    Receive(Link("ENQ"));
    EXPECT_EQ(Sent(), kAck0);
}

TEST_F(LinkLayerTest, StreamBytesBecomeOneFrameInTheSameStep)
{
    EXPECT_EQ(Receive("Hallo"), 1);
    EXPECT_EQ(TakeFrames(), (std::vector<SeenFrame>{{FRAME_OUTSIDE, "Hallo"}}));
    // Stream bytes around a block keep their order, each run a frame of its own.
    Receive("pre" + TextBlock("in") + "post");
    EXPECT_EQ(TakeFrames(),
              (std::vector<SeenFrame>{{FRAME_OUTSIDE, "pre"}, {FRAME_TEXT, "in"}, {FRAME_OUTSIDE, "post"}}));
}

TEST_F(LinkLayerTest, DleEotDeliversWhatWasCollectedAndHangsUp)
{
    // The stream bytes collected so far become a frame before the hang-up is requested, so the
    // last text of a session is not lost.
    Receive(Link(R"("bye" DLE EOT)"));
    EXPECT_EQ(TakeFrames(), (std::vector<SeenFrame>{{FRAME_OUTSIDE, "bye"}}));
    EXPECT_EQ(TakeHangUpRequests(), 1);
}

TEST_F(LinkLayerTest, DleEnqStartsTheAlternationAgain)
{
    Receive(TextBlock("1"));
    EXPECT_EQ(Sent(), kAck1);
    // Without this restart the second block would be answered with the 0.
    Receive(Link("DLE ENQ"));
    EXPECT_EQ(Sent(), kAck0);
    Receive(TextBlock("2"));
    EXPECT_EQ(Sent(), kAck1);
}

TEST_F(LinkLayerTest, AFullQueueAnswersWackUntilThereIsRoom)
{
    // Frames of this step that nobody has drained yet fill the queue.
    TheFrameQueue().fill = kQueueThreshold - 2;
    // The frame of "AB" takes 8 header bytes and 2 of data, which carries a queue 2 bytes below
    // the threshold past it. The block is kept, but its acknowledgement is held back.
    Receive(TextBlock("AB"));
    EXPECT_EQ(Sent(), kWack);
    Receive(Link("ENQ"));
    EXPECT_EQ(Sent(), kWack) << "still no room";
    // Draining the queue also resets its fill, so the next enquiry finds room.
    TakeFrames();
    Receive(Link("ENQ"));
    EXPECT_EQ(Sent(), kAck1) << "the acknowledgement that was due";
    Receive(TextBlock("CD"));
    EXPECT_EQ(Sent(), kAck0);
}

TEST_F(LinkLayerTest, ABlockWithoutAnEnquiryAfterWackTakesTheNextAcknowledgement)
{
    TheFrameQueue().fill = kQueueThreshold - 2;
    Receive(TextBlock("AB"));
    EXPECT_EQ(Sent(), kWack);
    TakeFrames();
    // The acknowledgement for "AB" was never sent, yet "CD" gets the 0: the alternation moved on
    // with the first block although the answer was WACK.
    Receive(TextBlock("CD"));
    EXPECT_EQ(Sent(), kAck0);
}

// The block is longer than the block buffer, so its data can come as several frames. They are
// taken after every step and joined in order.
TEST_F(LinkLayerTest, ABlockLongerThanTheBufferArrivesWhole)
{
    const std::string data(kBlockBufferSize + 300, 'z');
    const std::string block = TextBlock(data);
    std::string received;
    for (size_t at = 0; at < block.size(); at += kReceiveBufferSize) {
        Receive(block.substr(at, kReceiveBufferSize));
        for (const SeenFrame& f : TakeFrames()) received += f.data;
    }
    EXPECT_EQ(received, data);
    // Its last piece filled the queue of that step: WACK, then the acknowledgement on the poll.
    EXPECT_EQ(Sent(), kWack);
    Receive(Link("ENQ"));
    EXPECT_EQ(Sent(), kAck1);
}

TEST_F(LinkLayerTest, BlocksSplitAtEveryPositionGiveTheSameFrames)
{
    // A stream byte, an intermediate block, a transparent block whose data ends in a DLE, and
    // another stream byte. Every cut leaves at least one byte on each side, so each piece of
    // framing is once split between two steps.
    const std::string stream = "x" + TextBlock("AB", BEL) +
                               WithCrc(Link(R"(DLE STX "q" DLE DLE DLE ETX)"), Link(R"(DLE STX "q" DLE ETX)")) + "y";
    for (size_t cut = 1; cut < stream.size(); ++cut) {
        // Loading again puts the link back to its start. Without that the alternation would carry
        // over and the last answer would not be the 1 in every round.
        Reload();
        Receive(stream.substr(0, cut));
        std::vector<SeenFrame> frames = TakeFrames();
        Receive(stream.substr(cut));
        for (const SeenFrame& f : TakeFrames()) {
            // Stream bytes are handed out at the end of each step, so a cut within a run would
            // give two frames. They are joined because the comparison is about content, not about
            // step boundaries.
            if (!frames.empty() && frames.back().kind == f.kind && f.kind == FRAME_OUTSIDE)
                frames.back().data += f.data;
            else
                frames.push_back(f);
        }
        EXPECT_EQ(frames, (std::vector<SeenFrame>{{FRAME_OUTSIDE, "x"},
                                                  {FRAME_TEXT, "AB"},
                                                  {FRAME_TRANSPARENT, Link(R"("q" DLE)")},
                                                  {FRAME_OUTSIDE, "y"}}))
            << "cut at " << cut;
        EXPECT_EQ(Sent(), Link("ACK") + kAck1) << "cut at " << cut;
    }
}

TEST_F(LinkLayerTest, TwoSecondsWithoutBytesPostTheDataTimeOutOnce)
{
    Receive("x");
    // Drops what the first byte may have posted, so that the lists below hold the time-outs alone.
    TakeDecoderEvents();
    platform.Advance(1000);
    EXPECT_EQ(Receive(""), 0);
    EXPECT_TRUE(TakeDecoderEvents().empty());
    // Together with the first second this makes the 2000 ms without a byte.
    platform.Advance(1000);
    Receive("");
    EXPECT_EQ(TakeDecoderEvents(), (std::vector<int>{DEC_MSG_DATATIMEOUT}));
    platform.Advance(60000);
    Receive("");
    EXPECT_TRUE(TakeDecoderEvents().empty()) << "no repetition within the hour";
    Work().ansiMode = true;
    // A new byte arms the time-out again. In ANSI mode the pause also reports the end of a page,
    // and that event comes before the time-out.
    Receive("y");
    platform.Advance(2000);
    Receive("");
    EXPECT_EQ(TakeDecoderEvents(), (std::vector<int>{DEC_MSG_DCT, DEC_MSG_DATATIMEOUT}));
    // The decoder's work data is shared, so the mode is switched back for the tests that follow.
    Work().ansiMode = false;
}

TEST_F(LinkLayerTest, BeforeTheFirstByteTheTimeOutRepeatsAtEveryPoll)
{
    // With no byte received there is no moment to count from, so the time-out is posted at once
    // and again on the next poll.
    Receive("");
    Receive("");
    EXPECT_EQ(TakeDecoderEvents(), (std::vector<int>{DEC_MSG_DATATIMEOUT, DEC_MSG_DATATIMEOUT}));
}

TEST_F(LinkLayerTest, AFarEndThatClosesTheLineIsHungUpOnce)
{
    close(peer);
    // Marks the end as closed, so TearDown does not close the same descriptor number a second
    // time.
    peer = -1;
    EXPECT_EQ(ReceiveStep(), 0);
    EXPECT_EQ(TakeHangUpRequests(), 1);
    // The closed socket still reports its end on this step, but the request must not be made
    // again.
    ReceiveStep();
    EXPECT_EQ(TakeHangUpRequests(), 0);
}

TEST_F(LinkLayerTest, NothingIsReadWhileTheLineIsClosed)
{
    const int fd = static_cast<int>(Line().access.portHandle);
    // Handle 0 means closed. The descriptor is kept aside and put back afterwards so that TearDown
    // can close the socket.
    Line().access.portHandle = 0;
    EXPECT_EQ(Receive("x"), 0);
    Line().access.portHandle = static_cast<uint32_t>(fd);
}

}  // namespace

}  // namespace kvd::test
