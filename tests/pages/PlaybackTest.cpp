// Playing a protocol piece by piece: pieces end at page ends, the player waits
// there and asks for the next piece itself everywhere else.
#include "tests/pages/PagesTestSupport.h"

#include <unistd.h>

#include <algorithm>

#include "decoder/CeptParser.h"
#include "decoder/Decoder.h"
#include "decoder/DecoderEvents.h"
#include "decoder/DecoderScreen.h"
#include "decoder/DecoderWork.h"
#include "decoder/PageDump.h"
#include "pages/ProtocolCommand.h"
#include "pages/ProtocolRecorder.h"
#include "pages/RecordBuffer.h"
#include "pages/TransferMode.h"
#include "resources/MessageTable.h"

namespace kvd {
namespace {

// The byte that ends a page. A cut falls behind it, so a piece that ends a page still carries it:
// "AB" with its page end is three bytes long.
const Bytes DCT = {0x1A};

// Play writes the bytes as p.PRO and starts the player; Continue takes each further step by hand,
// because nothing here dispatches the event the player posts. Both keep the outcome in result,
// which the loops below test. Play leaves received as it is, so Piece is right after Play when the
// log was empty before it.
struct Playback : PagesTest {
    std::string Play(const Bytes& file)
    {
        const std::string name = WriteFile("p.PRO", file);
        result = ProtocolCommand(PROT_PLAY, name);
        return name;
    }
    int Continue()
    {
        // Emptied first, so that ContinuesPosted counts just what this step posts.
        plat.queue_.clear();
        // The number of blocks before the step; Piece compares against it to see that exactly one
        // more arrived.
        received = Received().telesoftware.size();
        return result = ProtocolCommand(PROT_CONTINUE, "");
    }
    // What the last step handed on, as the receivers saw it.
    Bytes Piece() const
    {
        const auto& log = Received().telesoftware;
        // A step that delivers nothing, or two blocks, yields the marker text instead of an older
        // piece. A delivery of no bytes is a different case and comes back as empty Bytes.
        return log.size() == received + 1 ? log.back().data : Str("<no single piece>");
    }
    int result = 0;
    size_t received = 0;
};

// Text blocks and bytes outside any block are cut at page ends alike.
struct PageEndKinds : Playback, ::testing::WithParamInterface<uint16_t> {};

// The record AB|CD|EF, with a page end at each bar, takes three steps. The first two stop at a
// page end: waiting is set and no event is posted. The third runs to the end of the record, so
// waiting is cleared and one event is posted. A fourth step finds no further record and ends
// playback without a delivery.
TEST_P(PageEndKinds, RecordWithTwoPageEndsComesInThreePieces)
{
    const uint16_t kind = GetParam();
    Play(RecordBytes(kind, Join({Str("AB"), DCT, Str("CD"), DCT, Str("EF")})));
    EXPECT_EQ(result, PROT_OK);
    EXPECT_EQ(Piece(), Join({Str("AB"), DCT}));
    EXPECT_EQ(Received().telesoftware.back().kind, kind);
    EXPECT_EQ(PageTextRow(0).substr(0, 2), "AB");
    EXPECT_TRUE(Recorder().waiting);
    EXPECT_EQ(ContinuesPosted(), 0);

    EXPECT_EQ(Continue(), PROT_OK);
    EXPECT_EQ(Piece(), Join({Str("CD"), DCT}));
    EXPECT_EQ(PageTextRow(0).substr(0, 4), "ABCD");
    EXPECT_EQ(ContinuesPosted(), 0);

    EXPECT_EQ(Continue(), PROT_OK);
    EXPECT_EQ(Piece(), Str("EF"));
    // The text runs on along row 0 from piece to piece; the blank in seventh place shows that
    // nothing was written after the F.
    EXPECT_EQ(PageTextRow(0).substr(0, 7), "ABCDEF ");
    EXPECT_FALSE(Recorder().waiting);
    EXPECT_EQ(ContinuesPosted(), 1);

    EXPECT_EQ(Continue(), PROT_ENDED);
    EXPECT_EQ(Recorder().state, PROT_IDLE);
    EXPECT_EQ(Received().telesoftware.size(), 3u);
    EXPECT_EQ(int(Screen().pageEndCount), 2);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PageEndKinds, ::testing::Values(uint16_t(16), uint16_t(1)));

// Kind 4 is not searched for page ends: the four bytes arrive as one block at both receivers
// although the third is a page end. The page stays blank and its page end count zero, so the
// player does not wait but posts the event for the next record.
TEST_F(Playback, TransparentRecordComesWholeAndIsNotDecoded)
{
    const Bytes block = Join({Str("XY"), DCT, Str("Z")});
    Play(Join({RecordBytes(4, block), RecordBytes(16, Str("Q"))}));
    EXPECT_EQ(result, PROT_OK);
    EXPECT_EQ(Piece(), block);
    ASSERT_EQ(Received().fif.size(), 1u);
    EXPECT_EQ(Received().fif[0].data, block);
    EXPECT_EQ(PageTextRow(0).substr(0, 3), "   ");
    EXPECT_EQ(int(Screen().pageEndCount), 0);
    EXPECT_FALSE(Recorder().waiting);
    EXPECT_EQ(ContinuesPosted(), 1);
    EXPECT_EQ(Continue(), PROT_OK);
    EXPECT_EQ(Piece(), Str("Q"));
}

// The cut after AB uses up the record but does not move on to the next one. The following step
// hands on the empty rest and posts the event, so CD comes with the third step and not the second.
TEST_F(Playback, PageEndAtTheEndOfARecordLeavesAnEmptyRestThatGoesStraightOn)
{
    Play(Join({RecordBytes(16, Join({Str("AB"), DCT})), RecordBytes(16, Str("CD"))}));
    EXPECT_EQ(Piece(), Join({Str("AB"), DCT}));
    EXPECT_EQ(ContinuesPosted(), 0);
    EXPECT_EQ(Continue(), PROT_OK);
    EXPECT_EQ(Piece(), Bytes{});
    EXPECT_EQ(ContinuesPosted(), 1);
    EXPECT_EQ(Continue(), PROT_OK);
    EXPECT_EQ(Piece(), Str("CD"));
    EXPECT_EQ(Continue(), PROT_ENDED);
}

// The top bit of the kind marks the record as single: 0x8004 reaches the receiver as kind 4. The
// recorder is idle again as soon as Play returns, and the second record is never delivered.
TEST_F(Playback, FirstRecordMarkedSingleIsTheOnlyOnePlayed)
{
    Play(Join({RecordBytes(0x8004, Str("T")), RecordBytes(16, Str("nie"))}));
    EXPECT_EQ(result, PROT_OK);
    EXPECT_EQ(Recorder().state, PROT_IDLE);
    ASSERT_EQ(Received().fif.size(), 1u);
    EXPECT_EQ(Received().telesoftware.back().kind, 4);
    EXPECT_EQ(PageTextRow(0).substr(0, 1), " ");
    EXPECT_EQ(Continue(), PROT_ENDED);
    EXPECT_EQ(Received().telesoftware.size(), 1u);
}

// Sixteen pairs of 0 and 1 fill the 32 bytes by which the old format is told. The refusal still
// returns PROT_OK, so a caller learns from the idle state, not from the result, that nothing is
// playing.
TEST_F(Playback, OldProtocolIsRefusedWithAMessage)
{
    Bytes old;
    for (int i = 0; i < 16; ++i) old.insert(old.end(), {0x00, 0x01});
    Play(old);
    EXPECT_EQ(result, PROT_OK);
    EXPECT_EQ(Recorder().state, PROT_IDLE);
    EXPECT_TRUE(Received().telesoftware.empty());
    ASSERT_EQ(plat.messageBoxes.size(), 1u);
    EXPECT_EQ(plat.messageBoxes[0].text, "KVD/2 Protokolle werden nicht unterstüzt !");
    EXPECT_EQ(plat.messageBoxes[0].style, MB_OK | kMessageStyleError);
    EXPECT_EQ(plat.alarms, 1);
}

// Playback ends at the first header or record that gives no data. A record whose header promises 9
// bytes but has 4 is still handed on with those 4, and the step after it ends playback. A length
// of zero also ends it, with PROT_OK, and the good record behind it is not played.
TEST_F(Playback, EndsOfTheFile)
{
    const Bytes seite = RecordBytes(16, Str("Seite"));
    const struct {
        const char* what;
        Bytes file;
        std::vector<Bytes> pieces;
        int last;  // the result that ended playback
    } cases[] = {
        {"empty file", {}, {}, PROT_ENDED},
        {"one byte", {0x10}, {}, PROT_ENDED},
        {"header cut short", Join({seite, {0x10, 0x00}}), {Str("Seite")}, PROT_ENDED},
        {"header without data", Join({seite, {0x10, 0x00, 0x05, 0x00}}), {Str("Seite")}, PROT_ENDED},
        {"record cut short",
         Join({seite, {0x10, 0x00, 0x09, 0x00}, Str("kurz")}),
         {Str("Seite"), Str("kurz")},
         PROT_ENDED},
        {"record of no bytes", Join({seite, {0x10, 0x00, 0x00, 0x00}, seite}), {Str("Seite")}, PROT_OK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture: the log must be empty and the recorder idle, since Play is
        // refused in other states.
        Received() = ReceiverLog{};
        Recorder().state = PROT_IDLE;
        Play(c.file);
        while (result == PROT_OK && Recorder().state == PROT_PLAYING) Continue();
        EXPECT_EQ(result, c.last);
        std::vector<Bytes> pieces;
        for (const Delivered& d : Received().telesoftware) pieces.push_back(d.data);
        EXPECT_EQ(pieces, c.pieces);
        EXPECT_EQ(Recorder().state, PROT_IDLE);
        // However playback ends, the record buffer is given back.
        EXPECT_EQ(Recorder().buffer.size, 0u);
    }
    // None of these short files is mistaken for the old format, which would have raised a message.
    EXPECT_TRUE(plat.messageBoxes.empty());
}

TEST_F(Playback, RecordsAcrossTheFilesReadBlocksComeWhole)
{
    // 300 records of 500 bytes, so that records straddle every 64 KB the player reads at a time.
    Bytes file, played;
    // A record takes 504 bytes with its header. Record 130 starts at 65520, so its header and 12
    // data bytes lie before the 64 KB mark at 65536 and the remaining 488 behind it; record 260
    // crosses the next mark in the same way.
    for (int i = 0; i < 300; ++i) {
        Bytes data(500, uint8_t('A' + i % 26));
        // With the page end as last byte each record comes as one whole piece, followed by an
        // empty one that adds nothing to played.
        data.back() = 0x1A;
        const Bytes record = RecordBytes(16, data);
        file.insert(file.end(), record.begin(), record.end());
    }
    Play(file);
    while (result == PROT_OK && Recorder().state == PROT_PLAYING) {
        const Bytes piece = Piece();
        played.insert(played.end(), piece.begin(), piece.end());
        Continue();
    }
    ASSERT_EQ(played.size(), 300u * 500u);
    // Offset 7 lies inside each record's run of one letter, so a lost or repeated record shows up
    // as the wrong letter.
    for (int i = 0; i < 300; ++i) EXPECT_EQ(played[size_t(i) * 500 + 7], uint8_t('A' + i % 26)) << i;
}

// A file held open stays readable after unlink, so this holds the player to looking for the file
// by name at each step. The second record is then out of reach, and playback ends instead of
// failing.
TEST_F(Playback, FileGoneDuringPlaybackEndsIt)
{
    const std::string name = Play(Join({RecordBytes(16, Str("a")), RecordBytes(16, Str("b"))}));
    ASSERT_EQ(unlink(name.c_str()), 0);
    EXPECT_EQ(Continue(), PROT_ENDED);
    EXPECT_EQ(Recorder().state, PROT_IDLE);
}

TEST_F(Playback, PlayStartsAtTheFirstRecordAndOnAFreshStream)
{
    // A transfer mode left over from earlier would route the blocks past the telesoftware
    // receiver; Play sets it back.
    g_transferMode = TRANSFER_FIF;
    Play(RecordBytes(16, Join({Str("A"), DCT, Str("B")})));
    EXPECT_EQ(g_transferMode, TRANSFER_NONE);
    // The player is waiting at the page end here. Stop returns PROT_REFUSED while playing but
    // leaves the recorder idle, which the next Play needs.
    ProtocolCommand(PROT_STOP, "");
    // A US sequence that a stream left unfinished does not swallow the protocol's first page.
    const Bytes us = {0x1F};
    DecoderFeed(TheDecoder(), us.data(), us.size(), FRAME_OUTSIDE);
    Received() = ReceiverLog{};
    Play(RecordBytes(16, Join({Str("A"), DCT, Str("B")})));
    EXPECT_EQ(Piece(), Join({Str("A"), DCT}));
    // One page end from each Play. Had the open US sequence taken the A and the page end as its
    // own bytes, the count would have stayed at 1.
    EXPECT_EQ(int(Screen().pageEndCount), 2);
}

// A block is kept when it is larger than the length plus 2, otherwise replaced by one of exactly
// that size. So 12 bytes serve a length of 5, but a length of 10 needs 12, which is not less than
// 12, and a new block is made. Kept or new, it is all zero afterwards.
TEST(RecordBufferRules, GrowsExactlyAndIsZeroedWhenReused)
{
    const struct {
        size_t before;  // 0: no buffer yet
        size_t length;
        size_t after;
        bool sameBlock;
    } cases[] = {
        {0, 10, 12, false},  {12, 5, 12, true},   {12, 10, 12, false},  // not larger than length + 2: a new one
        {12, 11, 13, false}, {100, 0, 100, true},
    };
    for (const auto& c : cases) {
        RecordBuffer buffer;
        if (c.before) {
            // The call adds the slack itself, so it is taken off here to arrive at the size named
            // in the case.
            ASSERT_TRUE(ProvideRecordBuffer(buffer, c.before - kRecordBufferSlack));
            // A pattern without zeros, so that a byte left from the earlier use fails the count
            // below, which covers the slack as well.
            std::fill(buffer.data.get(), buffer.data.get() + buffer.size, 0xEE);
        }
        const uint8_t* block = buffer.data.get();
        ASSERT_TRUE(ProvideRecordBuffer(buffer, c.length));
        EXPECT_EQ(buffer.size, c.after) << c.before << " " << c.length;
        // A new block may happen to lie where the old one was; a kept one must.
        if (c.sameBlock) {
            EXPECT_EQ(buffer.data.get(), block) << c.before << " " << c.length;
        }
        EXPECT_EQ(std::count(buffer.data.get(), buffer.data.get() + buffer.size, 0), ptrdiff_t(buffer.size));
    }
}

}  // namespace
}  // namespace kvd
