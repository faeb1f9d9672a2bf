// Key codes and sending through the send table, in CEPT and ANSI mode.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "decoder/DecoderWork.h"
#include "line/KeyToCode.h"
#include "line/LineHooks.h"
#include "line/LinkLayer.h"
#include "line/SendCode.h"
#include "line/SendTable.h"
#include "tests/line/LineFixture.h"

namespace kvd::test {

namespace {

// Runs keys and texts through the real send table and compares the bytes that arrive at the other
// end of the line.
class SendingTest : public LineFixture {
protected:
    void SetUp() override
    {
        LineFixture::SetUp();
        // The literals are joined at compile time without a separator, so the directory macro has
        // to end in a slash.
        LoadSendTableFrom(KVD_TEST_PROGRAM_DIR "IBMTOKVD.TAB");
    }
    void TearDown() override
    {
        // The mode is global and would otherwise carry over into the next test; this runs even
        // when an assertion ended the test early.
        Work().ansiMode = false;
        LineFixture::TearDown();
    }
    // Returns everything written since the last Sent(), so bytes not fetched earlier would show up
    // in front.
    std::string Keys(std::initializer_list<KeyEvent> keys)
    {
        for (const KeyEvent& k : keys) KeyToCode(k);
        return Sent();
    }
};

TEST_F(SendingTest, KeysBecomeTheServicesCodes)
{
    struct Case {
        KeyEvent key;
        bool numLock;
        std::string sent;
    };
    // Num lock changes only the digit key of the pad; plus gives 0x1c either way. An umlaut goes
    // out as accent bytes and then the base letter. Its literal is split because "\x48a" would be
    // read as one hex escape. A character without a code, or a letter with one of the flags set,
    // sends nothing.
    const Case cases[] = {
        {{KEYN_PAD_8, U'8'}, false, "\x0b"},
        {{KEYN_PAD_8, U'8'}, true, "8"},
        {{KEYN_PAD_PLUS, U'+'}, false, "\x1c"},
        {{KEYN_PAD_PLUS, U'+'}, true, "\x1c"},
        {{KEYN_PAD_MINUS, U'-'}, true, "\x13"},
        {{KEYN_PAD_STAR, U'*'}, true, "\x1a"},
        {{KEYN_LEFT, 0}, true, "\x08"},
        {{KEYN_HOME, 0}, false, "\x1e"},
        {{KEYN_OTHER, U'a'}, false, "a"},
        {{KEYN_OTHER, U'ä'},
         false,
         "\x19\x48"
         "a"},
        {{KEYN_OTHER, U's', true}, false, ""},
        {{KEYN_OTHER, U'a', false, true}, false, ""},
        {{KEYN_OTHER, U'€'}, false, ""},
    };
    for (const Case& c : cases) {
        platform.numLock = c.numLock;
        EXPECT_EQ(Keys({c.key}), c.sent) << int(c.key.key) << " " << int(c.key.character) << " " << c.numLock;
    }
}

TEST_F(SendingTest, AnsiModeSendsThePlainCharacters)
{
    Work().ansiMode = true;
    EXPECT_EQ(Keys({{KEYN_PAD_PLUS}, {KEYN_PAD_MINUS}, {KEYN_PAD_STAR}, {KEYN_OTHER, U'x'}}), "#*\rx");
    SendCode(0);
    EXPECT_EQ(Sent(), "");
}

TEST_F(SendingTest, EscWhileDialingAsksFirst)
{
    SetField(Access().name, "Test");
    Status().state = LC_DIALING;
    // One answer is used per box: the first ESC is cancelled and sends nothing, the second is
    // confirmed, sends ESC and asks for the hang-up.
    platform.messageBoxAnswers = {MBID_CANCEL, MBID_OK};
    EXPECT_EQ(Keys({{KEYN_ESC}}), "");
    EXPECT_EQ(TakeHangUpRequests(), 0);
    EXPECT_EQ(Keys({{KEYN_ESC}}), "\x1b") << "written before the hang-up runs";
    EXPECT_EQ(TakeHangUpRequests(), 1);
    ASSERT_EQ(platform.messageBoxes.size(), 2u);
    EXPECT_EQ(platform.messageBoxes[0].title, "Test");
    EXPECT_EQ(platform.messageBoxes[0].text, "Soll die Anwahl abgebrochen werden ?");
    // While hanging up, ESC is swallowed; once connected it goes out like any other key.
    Status().state = LC_HANGING_UP;
    EXPECT_EQ(Keys({{KEYN_ESC}}), "");
    Status().state = LC_CONNECTED;
    EXPECT_EQ(Keys({{KEYN_ESC}}), "\x1b");
}

TEST_F(SendingTest, CommandTextsKnowKeysPausesAndBytes)
{
    struct Case {
        const char* text;
        std::string sent;
        int64_t ms;
    };
    // An ordinary byte costs 50 ms and a tilde 500, while the codes for star, hash and slash cost
    // nothing: "*0#" waits only for its 0. A doubled slash sends a real one. A backslash takes two
    // hex digits or another backslash; before q it is sent as it stands, so the last case makes
    // four bytes and 200 ms.
    const Case cases[] = {
        {"*0#",
         "\x13"
         "0\x1c",
         50},
        {"**", "\x13", 0},
        {"##//", "\x1c/", 0},
        {"/", "\x1a", 0},
        {"a~b", "ab", 50 + 500 + 50},
        {"\\1b\\\\\\q", "\x1b\\\\q", 3 * 50 + 50},
    };
    for (const Case& c : cases) {
        const int64_t start = platform.MonotonicMs();
        SendCommandText(c.text, 100);
        EXPECT_EQ(Sent(), c.sent) << c.text;
        EXPECT_EQ(platform.MonotonicMs() - start, c.ms) << c.text;
    }
    // The second argument limits the length: with 2 the c is dropped.
    SendCommandText("abc", 2);
    EXPECT_EQ(Sent(), "ab");
}

TEST_F(SendingTest, NothingGoesOutWhileTheLineIsClosed)
{
    const uint32_t handle = Access().portHandle;
    Access().portHandle = 0;
    EXPECT_EQ(SendRawByte('x'), 0);
    SendText("abc");
    // Reopened before reading, to show that the text was dropped and not kept for later.
    Access().portHandle = handle;
    EXPECT_EQ(Sent(), "");
    EXPECT_EQ(SendRawByte('x'), 1);
    EXPECT_EQ(Sent(), "x");
}

TEST_F(SendingTest, SendTableRowsEndAtTheirFirstZeroEntry)
{
    const std::string path = ::testing::TempDir() + "send-" + std::to_string(getpid()) + ".tab";
    std::string image(kSendTableFileSize, '\0');
    // A character's row starts at its code times 40 and holds 20 entries of two bytes, low byte
    // first: A begins at 0x41 * 40 = 2600.
    image[0x41 * 40] = 'X';
    image[0x41 * 40 + 2] = 'Y';
    image[0x42 * 40 + 2] = 'Z';                                   // the first entry is 0: nothing
    for (int e = 0; e < 20; ++e) image[0x43 * 40 + 2 * e] = 'F';  // a full row stops with the row
    image[0x44 * 40] = 'N';
    // Ends just before row 0x44, so the N never reaches the file and D must send nothing.
    std::ofstream(path, std::ios::binary).write(image.data(), 0x44 * 40);  // a short file
    LoadSendTableFrom(path);
    SendText("ABCD");
    EXPECT_EQ(Sent(), "XY" + std::string(20, 'F'));
    // A missing file must not leave the earlier table in force: A sent XY before and now sends
    // nothing.
    LoadSendTableFrom(path + ".missing");
    SendText("A");
    EXPECT_EQ(Sent(), "");
}

}  // namespace

}  // namespace kvd::test
