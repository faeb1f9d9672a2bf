// Telesoftware reception from the bytes of received blocks to the file.
#include <filesystem>

#include "decoder/CeptCodes.h"
#include "decoder/CeptParser.h"
#include "line/LineHooks.h"
#include "pages/ProtocolRecorder.h"
#include "pages/TransferMode.h"
#include "settings/SystemSettings.h"
#include "telesoftware/TransferWindow.h"
#include "telesoftware/TswReceiver.h"
#include "tests/telesoftware/DownloadFixture.h"

namespace kvd {
namespace {

using namespace cept;

// Three bytes in four code bytes: a carry with the top bits, then the low six bits of each.
Bytes ThreeInFour(const Bytes& data)
{
    Bytes out;
    for (size_t i = 0; i < data.size(); i += 3) {
        uint8_t carry = 0x40;
        // The top two bits of the three bytes land in bits 5-4, 3-2 and 1-0 of the carry. For
        // "ABC" (0x41 0x42 0x43) each pair is 01, so the carry is 0x55 and the bytes follow as
        // 0x41 0x42 0x43. The 0x40 in each code byte keeps it within 0x40 to 0x7F, away from the
        // control codes that end the data. A short last group has just as many bytes after the
        // carry as are left.
        for (size_t k = 0; k < 3 && i + k < data.size(); ++k) carry |= (data[i + k] >> 6) << (4 - 2 * k);
        out.push_back(carry);
        for (size_t k = 0; k < 3 && i + k < data.size(); ++k) out.push_back(0x40 | (data[i + k] & 0x3F));
    }
    return out;
}

// The last byte chooses the coding: 0x41 is transparent, 0x42 is three bytes in four.
Bytes Select(int coding) { return B({US, '>', 0x27, 0x40, 0x41, coding}); }
const Bytes kSelectTransparent = Select(0x41);
const Bytes kSelect3in4 = Select(0x42);

// A file header with the name and, when given, the size bytes.
Bytes Header(const std::string& name, const Bytes& size = {})
{
    // The byte after 0x63 counts the items that follow: 1 for the name (0x65) alone, 2 with the
    // size (0x67). Each of these two has its length before its bytes.
    Bytes h;
    h.reserve(6 + name.size() + size.size());
    for (uint8_t b : {uint8_t(0x63), uint8_t(size.empty() ? 1 : 2), uint8_t(0x65), uint8_t(name.size())})
        h.push_back(b);
    h.insert(h.end(), name.begin(), name.end());
    if (!size.empty()) {
        h.push_back(0x67);
        h.push_back(static_cast<uint8_t>(size.size()));
        h.insert(h.end(), size.begin(), size.end());
    }
    return h;
}

struct Telesoftware : DownloadTest {
    // The kind tells the receiver how the line framed the bytes; while the coding is transparent
    // it decides whether a block is taken or skipped.
    void Feed(const Bytes& bytes, int kind = FRAME_OUTSIDE)
    {
        TswReceive(static_cast<uint16_t>(bytes.size()), bytes.data(), kind);
    }
    // A 3-in-4 file: header (padded to whole groups with data-less items), then one T-Write Start.
    void Send3in4File(const std::string& name, const Bytes& size, const Bytes& data)
    {
        // Fills the header to a multiple of three so that the plain 0x40 after it starts on a
        // group boundary. Each filler 0x61 is an item of its own and must be counted: "E.BIN" with
        // two size bytes makes 13 bytes, so two fillers bring it to 15 and the count from 2 to 4.
        Bytes header = Header(name, size);
        while (header.size() % 3) {
            header.push_back(0x61);
            ++header[1];
        }
        // The start item 0x43 has one byte of its own here, which makes it exactly one group, so
        // the data begins with a fresh group. The final 0x1A is a control byte and ends the data.
        Feed(Cat({kSelect3in4, B({US, '>', 0x40}), ThreeInFour(header), B({0x40}),
                  ThreeInFour(Cat({B({0x43, 1, 0}), data})), B({0x1A})}));
    }
};

// The data group is written out by hand to check the decoder apart from ThreeInFour. The header
// has 9 bytes, three whole groups, and needs no filler. The control byte completes the file, yet
// the transfer mode stays on until the group itself ends.
TEST_F(Telesoftware, AThreeInFourGroupCarriesThreeBytes)
{
    Feed(Cat({kSelect3in4, B({US, '>', 0x40}),
              ThreeInFour(S("\x63\x01\x65\x05"
                            "A.BIN")),
              B({0x40}), ThreeInFour(B({0x43, 1, 0})), B({0x55, 0x41, 0x42, 0x43, 0x1A})}));
    EXPECT_EQ(ReadFile("A.BIN"), B({0x41, 0x42, 0x43}));
    EXPECT_EQ(g_transferMode, TRANSFER_TELESOFTWARE);
    EXPECT_EQ(Tsw().position, TswPosition::Scan) << "the control byte ends the data";
}

TEST_F(Telesoftware, CodingSelection)
{
    struct Case {
        Bytes unit;
        TswCoding coding;
    } cases[] = {
        {B({US, '>', 0x27, 0x40, 0x41, 0x41}), TswCoding::Transparent},
        {B({US, '>', 0x27, 0x40, 0x40}), TswCoding::None},
        {B({US, '>', 0x27, 0x40, 0x41, 0x42}), TswCoding::ThreeInFour},
        {B({US, '>', 0x27, 0x40, 0x42, 0x00, 0x41}), TswCoding::Transparent},
        {B({US, '>', 0x27, 0x40, 0x41, 0x43}), TswCoding::None},
    };
    for (const Case& c : cases) {
        // Starting from a coding other than None makes a result of None a real change and not a
        // leftover.
        Tsw().coding = TswCoding::ThreeInFour;
        Feed(c.unit, FRAME_TRANSPARENT);
        EXPECT_EQ(Tsw().coding, c.coding);
        EXPECT_EQ(Tsw().position, TswPosition::Scan);
    }
    // All but the fourth byte match a valid choice of transparent coding; 0x41 in place of 0x40
    // clears the coding instead.
    Feed(B({US, '>', 0x27, 0x41, 0x41, 0x41}), FRAME_TRANSPARENT);
    EXPECT_EQ(Tsw().coding, TswCoding::None) << "without 0x40 nothing is selected";
}

// In transparent data a doubled US stands for one data byte, while US followed by '>' starts a new
// unit. The file thus gets three bytes, and 0x33 then ends the group, which resets the coding and
// closes the dialog.
TEST_F(Telesoftware, TransparentDataDoubleTheUnitSeparator)
{
    Feed(Cat({kSelectTransparent, B({US, '>', 0x40}), Header("T.BIN"),
              B({0x40, 0x43, 0, 'x', US, US, 'y', US, '>', 0x33})}),
         FRAME_TRANSPARENT);
    EXPECT_EQ(ReadFile("T.BIN"), B({'x', US, 'y'}));
    EXPECT_EQ(g_transferMode, TRANSFER_NONE) << "the end of the group closes the dialog";
    EXPECT_EQ(Tsw().coding, TswCoding::None);
    EXPECT_EQ(Dialog(), nullptr);
}

// The same US '>' 0x33 that ends a group arrives as an outside and as a text frame and must have
// no effect, not even on the position. The 'b' of the next transparent frame then joins the 'a'
// directly.
TEST_F(Telesoftware, OtherBlocksAreSkippedWhileTheCodingIsTransparent)
{
    Feed(Cat({kSelectTransparent, B({US, '>', 0x40}), Header("K.BIN"), B({0x40, 0x43, 0, 'a'})}), FRAME_TRANSPARENT);
    const TswPosition before = Tsw().position;
    Feed(B({US, '>', 0x33, 'z', 0x1A}), FRAME_OUTSIDE);
    Feed(B({US, '>', 0x33}), FRAME_TEXT);
    EXPECT_EQ(Tsw().position, before);
    Feed(B({'b', US, '>', 0x33}), FRAME_TRANSPARENT);
    EXPECT_EQ(ReadFile("K.BIN"), S("ab"));
}

// Sizes are read with the high byte first: 0x01 0x11 0x70 is 65536 + 4352 + 112 = 70000. Of six
// bytes the first two drop out, leaving 0x00010000.
TEST_F(Telesoftware, TheSizeIsTheLastFourBytesOfItsItem)
{
    struct Case {
        Bytes size;
        uint32_t expected;
    } cases[] = {
        {B({0x01, 0x11, 0x70}), 70000},
        {B({0x12, 0x34}), 0x1234},
        {B({0xAA, 0xBB, 0x00, 0x01, 0x00, 0x00}), 0x00010000},
    };
    for (const Case& c : cases) {
        Feed(Cat({B({US, '>'}), Header("S.BIN", c.size), B({0x33})}));
        EXPECT_EQ(Tsw().size, c.expected);
        EXPECT_TRUE(Tsw().sizeKnown);
    }
}

TEST_F(Telesoftware, TwoHundredFiftyBytesAreWrittenAsHundredHundredFifty)
{
    Bytes data;
    for (int i = 0; i < 250; ++i) data.push_back(static_cast<uint8_t>(i * 37 + 5));
    Bytes header = Header("W.BIN");  // 9 bytes: whole groups
    const Bytes coded = ThreeInFour(Cat({B({0x43, 1, 0}), data}));
    const Bytes start = Cat({kSelect3in4, B({US, '>', 0x40}), ThreeInFour(header), B({0x40})});
    // Cuts the stream after 204 code bytes: 4 for the start item and 200 for the first 150 data
    // bytes. Only a full buffer of 100 reaches the file, and 50 wait in memory. The rest arrives
    // as a text frame, and the control byte 0x0D flushes what the buffer still holds, which
    // completes the 250.
    Feed(Cat({start, Bytes(coded.begin(), coded.begin() + 4 + 150 / 3 * 4)}));
    EXPECT_EQ(ReadFile("W.BIN"), Bytes(data.begin(), data.begin() + 100)) << "the buffer holds the next 50";
    Feed(Cat({Bytes(coded.begin() + 4 + 150 / 3 * 4, coded.end()), B({0x0D})}), FRAME_TEXT);
    EXPECT_EQ(ReadFile("W.BIN"), data);
    EXPECT_EQ(Tsw().written, 250u);
}

// The size 0x01 0x2C is 300. After 150 bytes the dialog shows 100, because it counts what is
// written and not what is still buffered. Cancelling writes out the other 50, so the file ends
// with 150 bytes.
TEST_F(Telesoftware, TheDialogFollowsTheTransferAndAbbruchEndsIt)
{
    Feed(Cat({kSelectTransparent, B({US, '>', 0x40}), Header("D.BIN", B({0x01, 0x2C})), B({0x40, 0x43, 0})}),
         FRAME_TRANSPARENT);
    HeadlessDialog* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->ControlText(TC_FILE_NAME), "D.BIN");
    EXPECT_EQ(dialog->ControlText(TC_LENGTH), "300");
    EXPECT_EQ(dialog->ControlText(TC_CODING), "Transparent 8Bit");
    Feed(Bytes(150, 'q'), FRAME_TRANSPARENT);
    EXPECT_EQ(dialog->ControlText(TC_CURRENT), "100");
    EXPECT_EQ(dialog->ControlValue(TC_PROGRESS), 100 * kProgressScale / 300);

    dialog->Press(TC_CONTINUE);
    EXPECT_EQ(Sent(), B({0x1C}));
    // Set by hand so that the idle state after the cancel shows that recording was stopped too.
    Recorder().state = PROT_RECORDING;
    dialog->Press(TC_CANCEL);
    EXPECT_EQ(Sent(), B({0x13, '0', 0x1C}));
    EXPECT_EQ(Recorder().state, PROT_IDLE);
    EXPECT_EQ(g_transferMode, TRANSFER_NONE);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(ReadFile("D.BIN"), Bytes(150, 'q')) << "what came is written and kept";
    Feed(S("\x1b\x23\x20\x41 Seite 0\x1A"), FRAME_TEXT);
    EXPECT_EQ(ReadFile("D.BIN").size(), 150u) << "the page after a cancel is no file data";
    Recorder().state = PROT_IDLE;
}

// A file header is enough to open the dialog and start the transfer mode, even with no coding
// chosen.
TEST_F(Telesoftware, ClosingTheWindowEndsTheTransferMode)
{
    Feed(Cat({B({US, '>'}), Header("C.BIN")}));
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(g_transferMode, TRANSFER_TELESOFTWARE);
    Dialog()->Close();
    EXPECT_EQ(g_transferMode, TRANSFER_NONE);
    EXPECT_EQ(Dialog(), nullptr);
}

// The times depend on the connected state, which a hook supplies here. 200 bytes after 2.5 seconds
// show as 100 a second, which fits two whole seconds, not 2.5. The announced 1000 bytes then take
// 10 seconds in total, and the 800 still to come take 8.
TEST_F(Telesoftware, RateAndTimesWhileConnected)
{
    LineHooks hooks = Hooks();
    hooks.connectionState = [] { return static_cast<int>(LC_CONNECTED); };
    SetLineHooks(hooks);
    Feed(Cat({kSelectTransparent, B({US, '>', 0x40}), Header("R.BIN", B({0x03, 0xE8})), B({0x40, 0x43, 0})}),
         FRAME_TRANSPARENT);
    plat.Advance(2500);
    Feed(Bytes(200, 'r'), FRAME_TRANSPARENT);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->ControlText(TC_CPS), "100");
    EXPECT_EQ(Dialog()->ControlText(TC_TOTAL_TIME), "00 : 00 : 10");
    EXPECT_EQ(Dialog()->ControlText(TC_REMAINING_TIME), "00 : 00 : 08");
    // The hooks are global and outlive the test, so the default connection state is put back.
    hooks.connectionState = LineHooks{}.connectionState;
    SetLineHooks(hooks);
}

// The limits themselves are not split: 60 stays 60 seconds and 3600 stays 60 minutes, while 61
// becomes one minute and one second. The flag chooses between spaced and tight colons.
TEST(TransferTimeText, MinutesAndHoursAreSplitOffOnlyAboveTheirSize)
{
    EXPECT_EQ(TransferTimeText(60, true), "00 : 00 : 60");
    EXPECT_EQ(TransferTimeText(61, true), "00 : 01 : 01");
    EXPECT_EQ(TransferTimeText(3600, true), "00 : 60 : 00");
    EXPECT_EQ(TransferTimeText(3661, true), "01 : 01 : 01");
    EXPECT_EQ(TransferTimeText(3661, false), "01:01:01");
    EXPECT_EQ(TransferTimeText(0, false), "00:00:00");
}

// Twelve bytes are announced and twenty sent; the surplus must not reach the file. The report is
// checked after the unit 0x33, which ends the group.
TEST_F(Telesoftware, AFileEndsAtItsAnnouncedSizeAndIsReported)
{
    Bytes data(20, 'd');
    Send3in4File("E.BIN", B({0, 12}), data);
    EXPECT_EQ(ReadFile("E.BIN"), Bytes(12, 'd')) << "the rest of the last group is no file data";
    Feed(B({US, '>', 0x33}));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].path, Path("E.BIN"));
    EXPECT_EQ(reports[0].size, 12u);
    EXPECT_EQ(reports[0].check, DownloadCheck::Complete);
}

// Folders in the received name are dropped for both kinds of slash, so "..\X.TXT" and "/etc/Y.TXT"
// land in the download directory. There the first meets the existing X.TXT, which moves to X.000.
TEST_F(Telesoftware, AnExistingFileIsKeptAsideAndANameCannotLeaveTheDirectory)
{
    WriteFile("X.TXT", S("mine"));
    Send3in4File("..\\X.TXT", {}, S("new"));
    EXPECT_EQ(ReadFile("X.000"), S("mine"));
    EXPECT_EQ(ReadFile("X.TXT"), S("new"));
    Send3in4File("/etc/Y.TXT", {}, S("why"));
    EXPECT_EQ(ReadFile("Y.TXT"), S("why"));
}

// An empty tswPath makes the receiver write to the working directory. That directory belongs to
// the whole process, so the test moves it into its own folder and puts it back before TearDown
// deletes that folder.
TEST_F(Telesoftware, AnUnusableDirectoryIsGivenUpForTheCurrentOne)
{
    const std::string cwd = std::filesystem::current_path();
    std::filesystem::create_directory(Path("here"));
    std::filesystem::current_path(Path("here"));
    Sys().tswPath = Path("missing");
    Send3in4File("F.BIN", {}, S("fff"));
    std::filesystem::current_path(cwd);
    EXPECT_EQ(Sys().tswPath, "");
    EXPECT_EQ(ReadFile("here/F.BIN"), S("fff"));
}

}  // namespace
}  // namespace kvd
