// FIF downloads: block headers, block checks and their answers, the file
// header, and the finished file as it is, RPT or LZHUF decoded.
#include "line/Crc16.h"
#include "pages/ProtocolRecorder.h"
#include "pages/TransferMode.h"
#include "telesoftware/Crc32.h"
#include "telesoftware/FifReceiver.h"
#include "telesoftware/TransferWindow.h"
#include "tests/telesoftware/DownloadFixture.h"
#include "tools/simulator/LzhufEncoder.h"

namespace kvd {
namespace {

// Optional items of a block: nak travels as item 0x83, ack as 0x84, the check as 0x85. An empty
// text is left out, except that a check brings an empty 0x84 along unless checkWithoutAck is set.
struct BlockItems {
    std::string nak, ack;
    bool check = false;
    bool wrongCheck = false;
    bool checkWithoutAck = false;
};

uint16_t Crc16Of(const Bytes& data)
{
    uint16_t crc = 0;
    for (uint8_t b : data) crc = Crc16Update(crc, b);
    return crc;
}

// Builds a block whose length field is 16 bits, high byte first, and counts data alone, not the
// file header in front of it: 300 bytes give 0x01 0x2C. Number and last fit one byte each, so a
// test with two-byte numbers must write its block by hand.
Bytes Block(int number, int last, const Bytes& data, const Bytes& fileHeader = {}, const BlockItems& items = {})
{
    Bytes b = {0x1F,
               0x29,
               0x51,
               0,
               0,
               static_cast<uint8_t>(data.size() >> 8),
               static_cast<uint8_t>(data.size()),
               0x80,
               1,
               0,
               0x81,
               1,
               static_cast<uint8_t>(number),
               0x82,
               1,
               static_cast<uint8_t>(last)};
    if (!items.nak.empty()) b = Cat({b, B({0x83, static_cast<int>(items.nak.size())}), S(items.nak)});
    if (!items.ack.empty() || (items.check && !items.checkWithoutAck))
        b = Cat({b, B({0x84, static_cast<int>(items.ack.size())}), S(items.ack)});
    if (items.check) {
        // The CRC runs over the data without block or file header. XOR with a nonzero constant
        // makes a wrong check differ from the right one whatever the data.
        const uint16_t crc = static_cast<uint16_t>(Crc16Of(data) ^ (items.wrongCheck ? 0x5A5A : 0));
        b = Cat({b, B({0x85, 2, crc >> 8, crc & 0xFF})});
    }
    return Cat({b, fileHeader, data});
}

// Takes the lowest bit of v each turn and pushes it into r from the right, so bit 0 ends as bit
// 31: 1 becomes 0x80000000.
uint32_t BitReversed(uint32_t v)
{
    uint32_t r = 0;
    for (int i = 0; i < 32; ++i, v >>= 1) r = (r << 1) | (v & 1);
    return r;
}

// The check value the service sends for a decoded file.
uint32_t CheckValueOf(const Bytes& decoded)
{
    return BitReversed(~Crc32Update(kCrc32Start, decoded.data(), decoded.size()));
}

// Items in fixed order: '#' name, '$' the text BIN, '%' size and '0' check value, both as four
// bytes with the high byte first. A negative kind leaves the '.' item out; the check item is sent
// even then, with zero by default.
Bytes FileHeader(const std::string& name, uint32_t size, int kind = -1, uint32_t check = 0)
{
    Bytes h = Cat({B({'#', static_cast<int>(name.size())}), S(name), B({'$', 3}), S("BIN"),
                   B({'%', 4, int(size >> 24), int(size >> 16 & 0xFF), int(size >> 8 & 0xFF), int(size & 0xFF)})});
    if (kind >= 0) h = Cat({h, B({'.', 1, kind})});
    return Cat({h, B({'0', 4, int(check >> 24), int(check >> 16 & 0xFF), int(check >> 8 & 0xFF), int(check & 0xFF)})});
}

struct FifTest : DownloadTest {
    void Feed(const Bytes& bytes) { FifReceive(static_cast<uint16_t>(bytes.size()), bytes.data()); }
};

// The block header is spelled out instead of coming from Block, so the layout is pinned
// independently of the helper. With number and last both 1, a single Feed finishes the file, and
// temp.dat is gone afterwards.
TEST_F(FifTest, OneBlockOfTenBytesMakesTheFile)
{
    const Bytes data = S("0123456789");
    Feed(Cat({B({0x1F, 0x29, 0x51, 0x00, 0x00, 0x00, 0x0A, 0x80, 0x01, 0x00, 0x81, 0x01, 0x01, 0x82, 0x01, 0x01}),
              FileHeader("ZEHN.TXT", 10), data}));
    EXPECT_EQ(ReadFile("ZEHN.TXT"), data);
    EXPECT_FALSE(Exists("temp.dat"));
    EXPECT_EQ(g_transferMode, TRANSFER_NONE);
    EXPECT_EQ(Dialog(), nullptr);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].check, DownloadCheck::Complete);
    EXPECT_EQ(reports[0].size, 10u);
}

// Block 2 goes out twice, first with a spoilt check and then with a right one. The result must be
// 300 'a' and 200 'b' with nothing of the dropped try in between. Each answer is fetched by
// FifAcknowledge before Sent looks at the line.
TEST_F(FifTest, ABlockWhoseCheckFailsIsDroppedAndAnsweredWithTheNegativeAcknowledgement)
{
    const Bytes first = Bytes(300, 'a'), second = Bytes(200, 'b');
    BlockItems items{"NK", "OK", true};
    Feed(Block(1, 2, first, FileHeader("ZWEI.BIN", 500), items));
    EXPECT_EQ(g_transferMode, TRANSFER_FIF);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->ControlText(TC_FILE_NAME), Path("ZWEI.BIN"));
    EXPECT_EQ(Dialog()->ControlText(TC_LENGTH), "500");
    EXPECT_EQ(Dialog()->ControlText(TC_CURRENT), "300");
    // 300 of 500 bytes is three fifths of the progress scale.
    EXPECT_EQ(Dialog()->ControlValue(TC_PROGRESS), 300 * kProgressScale / 500);
    FifAcknowledge();
    EXPECT_EQ(Sent(), S("OK"));
    items.wrongCheck = true;
    Feed(Block(2, 2, second, {}, items));
    EXPECT_FALSE(Exists("ZWEI.BIN"));
    FifAcknowledge();
    EXPECT_EQ(Sent(), S("NK"));
    items.wrongCheck = false;
    Feed(Block(2, 2, second, {}, items));
    EXPECT_EQ(ReadFile("ZWEI.BIN"), Cat({first, second}));
    FifAcknowledge();
    EXPECT_EQ(Sent(), Bytes()) << "the last block is not acknowledged";
}

// An empty nak leaves item 0x83 out, so there is no text to ask for a repeat with. The failed
// block 2 then ends the transfer: the line gets the give-up sequence, the work file is removed,
// and the report says GivenUp. A cancel by the user, in contrast, keeps temp.dat.
TEST_F(FifTest, AFailedCheckWithoutNegativeAcknowledgementGivesTheTransferUp)
{
    BlockItems items{"", "OK", true};
    Feed(Block(1, 3, S("abc"), FileHeader("AUF.BIN", 9), items));
    FifAcknowledge();
    EXPECT_EQ(Sent(), S("OK"));
    items.wrongCheck = true;
    Feed(Block(2, 3, S("def"), {}, items));
    FifAcknowledge();
    EXPECT_EQ(Sent(), B({0x13, '0', '3', 0x1C}));
    EXPECT_FALSE(Exists("temp.dat"));
    EXPECT_FALSE(Fif().fileOpen);
    EXPECT_EQ(g_transferMode, TRANSFER_NONE);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].check, DownloadCheck::GivenUp);
}

// The check is spoilt on purpose. If the receiver weighed it, the block would be dropped and
// OHNE.BIN would not exist; the finished file shows that a 0x85 without a 0x84 before it is passed
// over.
TEST_F(FifTest, TheCheckCountsOnlyRightAfterTheAcknowledgement)
{
    BlockItems items{"NK", "", true, true, true};  // 83, then 85 without 84
    Feed(Block(1, 1, S("xyz"), FileHeader("OHNE.BIN", 3), items));
    EXPECT_EQ(ReadFile("OHNE.BIN"), S("xyz"));
}

// Items 0x81 and 0x82 have length 2 here and carry the high byte first, so 0, 1 reads as block 1
// and 0, 2 as last block 2. Item 0x80 comes with length 0, which must not upset the items after
// it.
TEST_F(FifTest, BlockNumbersOfTwoBytes)
{
    Feed(Cat({B({0x1F, 0x29, 0x51, 0, 0, 0, 2, 0x80, 0, 0x81, 2, 0, 1, 0x82, 2, 0, 2, 0x84, 1, 'A'}),
              FileHeader("L2.BIN", 4), S("12")}));
    EXPECT_EQ(Fif().blockNumber, 1);
    EXPECT_EQ(Fif().lastBlock, 2);
    FifAcknowledge();
    EXPECT_EQ(Sent(), S("A"));
    Feed(Cat({B({0x1F, 0x29, 0x51, 0, 0, 0, 2, 0x80, 0, 0x81, 2, 0, 2, 0x82, 2, 0, 2}), S("34")}));
    EXPECT_EQ(ReadFile("L2.BIN"), S("1234"));
}

// A.000 is taken, so the old A.TXT moves on to the next free number, A.001, and neither older file
// is lost.
TEST_F(FifTest, AnExistingTargetIsRenamedBeforeTheNewFileIsMade)
{
    WriteFile("A.TXT", S("alt"));
    WriteFile("A.000", S("älter"));
    Feed(Block(1, 1, S("neu"), FileHeader("A.TXT", 3)));
    EXPECT_EQ(ReadFile("A.TXT"), S("neu"));
    EXPECT_EQ(ReadFile("A.000"), S("älter"));
    EXPECT_EQ(ReadFile("A.001"), S("alt"));
}

TEST_F(FifTest, CompressedFilesAreDecodedAndChecked)
{
    Bytes text;
    // A phrase of 20 characters repeats, raised by one after every 700 bytes, so the input has
    // long matches as well as changes for the encoder.
    for (int i = 0; i < 3000; ++i) text.push_back(static_cast<uint8_t>("Telesoftware im Btx "[i % 20] + (i / 700)));
    const std::string lzhuf = LzhufEncode(std::string(text.begin(), text.end()));
    // Kind 0x4F is LZHUF and 0x40 is RPT. In RPT, 0x12 and a count byte repeat the character
    // before them; the count is the byte less 31 and includes the character already sent. "Tele",
    // 0x12, 231, "x" thus gives "Tel", 200 times 'e' and "x", 204 bytes. F.TXT has one bit of its
    // check value flipped: the file is still written, but reported as CrcDiffers.
    struct Case {
        const char* name;
        int kind;
        Bytes sent;
        uint32_t check;
        DownloadCheck result;
    } cases[] = {
        {"L.TXT", 0x4F, Bytes(lzhuf.begin(), lzhuf.end()), CheckValueOf(text), DownloadCheck::CrcMatches},
        {"F.TXT", 0x4F, Bytes(lzhuf.begin(), lzhuf.end()), CheckValueOf(text) ^ 1, DownloadCheck::CrcDiffers},
        {"R.TXT", 0x40, Cat({S("Tele"), B({0x12, 31 + 200}), S("x")}),
         CheckValueOf(Cat({S("Tel"), Bytes(200, 'e'), S("x")})), DownloadCheck::CrcMatches},
    };
    for (const Case& c : cases) {
        reports.clear();
        // Compressed data must survive a cut between two blocks: the seven bytes of R.TXT are
        // split after "Tel".
        const size_t half = c.sent.size() / 2;
        const uint32_t size = c.kind == 0x4F ? static_cast<uint32_t>(text.size()) : 204;
        Feed(Block(1, 2, Bytes(c.sent.begin(), c.sent.begin() + half), FileHeader(c.name, size, c.kind, c.check)));
        Feed(Block(2, 2, Bytes(c.sent.begin() + half, c.sent.end())));
        const Bytes expected = c.kind == 0x4F ? text : Cat({S("Tel"), Bytes(200, 'e'), S("x")});
        EXPECT_EQ(ReadFile(c.name), expected) << c.name;
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].check, c.result) << c.name;
    }
}

// The block is first and last at once and has no data, so the header alone must finish the file.
// The check value still counts and is that of an empty input.
TEST_F(FifTest, LzhufOfSizeZeroIsAnEmptyFile)
{
    Feed(Block(1, 1, {}, FileHeader("LEER.BIN", 0, 0x4F, CheckValueOf({}))));
    EXPECT_TRUE(Exists("LEER.BIN"));
    EXPECT_TRUE(ReadFile("LEER.BIN").empty());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].check, DownloadCheck::CrcMatches);
}

// The size comes in a single byte here, and kind 0x00 stores the data as sent. The zero check
// value does not keep the file from being finished.
TEST_F(FifTest, OptionalTextsAndTheirPlaces)
{
    // "(" right after "%" is the second text, then "*" the third; bytes after it are skipped up to ".".
    const Bytes header = Cat({B({'#', 5}), S("T.BIN"), B({'$', 1}), S("x"), B({'%', 1, 3}), B({'(', 2}), S("zw"),
                              B({'*', 1}), S("d"), S("??"), B({'.', 1, 0x00, '0', 4, 0, 0, 0, 0})});
    Feed(Block(1, 1, S("abc"), header));
    EXPECT_EQ(ReadFile("T.BIN"), S("abc"));
}

// The recorder is set to playing so that its return to idle can be put down to the cancel. The
// second transfer must yield "neu" and not "altneu", though temp.dat still holds the first one's
// bytes.
TEST_F(FifTest, AbbruchKeepsTheWorkFileAndTheNextTransferStartsItAfresh)
{
    Feed(Block(1, 2, S("alt"), FileHeader("AB.BIN", 6)));
    ASSERT_NE(Dialog(), nullptr);
    Recorder().state = PROT_PLAYING;
    Dialog()->Press(TC_CANCEL);
    EXPECT_EQ(Sent(), B({0x13, '0', 0x1C}));
    EXPECT_EQ(Recorder().state, PROT_IDLE);
    EXPECT_EQ(g_transferMode, TRANSFER_NONE);
    EXPECT_EQ(ReadFile("temp.dat"), S("alt"));
    Feed(Block(1, 1, S("neu"), FileHeader("AB.BIN", 3)));
    EXPECT_EQ(ReadFile("AB.BIN"), S("neu"));
}

// Three ways to go wrong: a third byte other than 0x51, item 0x81 where 0x80 is due, and a file
// header that starts with '$' instead of '#'. Each must leave the receiver Idle, or the next block
// would be read from the middle; the good block at the end shows it still works.
TEST_F(FifTest, BrokenHeadersGoBackToWaiting)
{
    const Bytes broken[] = {
        B({0x1F, 0x29, 0x52}),
        B({0x1F, 0x29, 0x51, 0, 0, 0, 1, 0x81}),
        Cat({Block(1, 1, {}), B({'$'})}),
    };
    for (const Bytes& b : broken) {
        Feed(b);
        EXPECT_EQ(Fif().state, FifState::Idle);
    }
    Feed(Block(1, 1, S("ok"), FileHeader("OK.BIN", 2)));
    EXPECT_EQ(ReadFile("OK.BIN"), S("ok"));
}

}  // namespace
}  // namespace kvd
