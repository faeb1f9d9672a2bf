// Modem command texts, the dial watchers, the login script and the usage
// password, on the line object's socket.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "common/platform/TraceLog.h"

#include "decoder/DecoderEvents.h"
#include "decoder/DecoderScreen.h"
#include "line/ConnectionHandlers.h"
#include "line/DialProcedure.h"
#include "line/DialState.h"
#include "line/DialWatchers.h"
#include "line/LineHooks.h"
#include "line/LinkLayer.h"
#include "line/LoginScript.h"
#include "line/ModemString.h"
#include "line/SendTable.h"
#include "line/UsagePassword.h"
#include "settings/AccessPassword.h"
#include "tests/line/LineFixture.h"

namespace kvd::test {

namespace {

// Drives the line object directly, without a running decoder window: the tests advance the
// platform's time, hand received bytes to the watchers, and read what went out with Sent and what
// was posted with TakeDecoderEvents.
class DialLoginTest : public LineFixture {
protected:
    void SetUp() override
    {
        LineFixture::SetUp();
        // Modem texts go out on a modem line; the socket stands in for it.
        Line().network = false;
        // The expected key bytes, \x13 for the star and \x1c for the hash, depend on this table
        // being loaded.
        LoadSendTableFrom(KVD_TEST_PROGRAM_DIR "IBMTOKVD.TAB");
    }
    // Lets the pauses of the modem text going out pass, as the decoder
    // window's timer does; other messages stay queued. The time on the clock.
    int64_t RunModemPauses()
    {
        // Advances one millisecond at a time so that the returned duration is exact. Fired pause
        // timers are taken out of the queue and answered with ModemPauseElapsed, which sends the
        // next piece. The loop ends only when no text is pending, so a pause without a timer would
        // hang the test.
        const int64_t start = platform.MonotonicMs();
        while (ModemStringPending()) {
            platform.Advance(1);
            const size_t fired = std::erase_if(platform.queue_, [](const Message& m) {
                return m.target == TGT_DECODER && m.msg == WM_TIMER && m.p1 == kModemPauseTimer;
            });
            if (fired > 0) ModemPauseElapsed();
        }
        return platform.MonotonicMs() - start;
    }
    int64_t RunModemText(std::string_view text)
    {
        const int64_t start = platform.MonotonicMs();
        SendModemString(text);
        EXPECT_EQ(platform.MonotonicMs(), start) << "nothing waits inside the call: " << text;
        return RunModemPauses();
    }
    void Chunk(const std::string& bytes, bool connect)
    {
        // Bytes go with an explicit length, so a chunk may contain zero bytes.
        const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
        if (connect)
            WatchConnect(p, static_cast<int>(bytes.size()));
        else
            WatchErrors(p, static_cast<int>(bytes.size()));
    }
};

TEST_F(DialLoginTest, ModemTextsKnowPausesAndEscapes)
{
    struct Case {
        const char* text;
        std::string sent;
        int64_t ms;
    };
    // Each character costs 50 ms and each "~" 500 ms; the carriage return added at the end costs
    // nothing. "AT Z\0D~~~" is five characters, counting \0D as one, plus three tildes: 250 + 1500
    // ms. A backslash with two hex digits is one byte, a doubled backslash is a plain one, and
    // "\G1" is no hex number and goes out as written.
    const Case cases[] = {
        {"AT Z\\0D~~~", "AT Z\r\r", 5 * 50 + 1500},
        {"\\\\41", "\\41\r", 3 * 50},
        {"\\41", "A\r", 50},
        {"\\G1", "\\G1\r", 3 * 50},
        {"~~~+++~~~AT H\\0D", "+++AT H\r\r", 3000 + 8 * 50},
    };
    Access().commandPause = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(RunModemText(c.text), c.ms) << c.text;
        EXPECT_EQ(Sent(), c.sent) << c.text;
    }
    // commandPause counts in seconds: two characters and a pause of 3 make 100 + 3000 ms. lfFlag
    // adds a line feed after the carriage return.
    Access().commandPause = 3;
    Access().lfFlag = 1;
    EXPECT_EQ(RunModemText("AT"), 2 * 50 + 3000);
    EXPECT_EQ(Sent(), "AT\r\n");
    // An empty text sends nothing, not even the carriage return, and skips the command pause.
    EXPECT_EQ(RunModemText(""), 0);
    EXPECT_EQ(Sent(), "");
}

// The hang-up ends the line only once the modem has had the whole command,
// and it takes over from a dial command still going out.
TEST_F(DialLoginTest, AHangUpGivesUpTheDialTextAndEndsTheLineWhenItsOwnIsOver)
{
    Access().commandPause = 0;
    // The leading tilde delays the first character, so nothing of the hang-up command goes out
    // inside the Hangup call itself.
    SetField(Access().hangupCommand, "~AT H");
    Status().state = LC_DIALING;
    SendModemString("ATDT 0190");
    // The first character leaves within the call; the others wait for their pauses, which is why
    // the dial text is still pending here.
    EXPECT_EQ(Sent(), "A");
    EXPECT_TRUE(ModemStringPending());
    EXPECT_EQ(Hangup(), 1);
    EXPECT_TRUE(TakeDecoderEvents().empty()) << "the hang-up command is still going out";
    // 500 ms for the tilde and 50 ms for each of the four characters of "AT H". Only after that is
    // the offline event posted.
    EXPECT_EQ(RunModemPauses(), 500 + 4 * 50);
    EXPECT_EQ(Sent(), "AT H\r") << "nothing more of the dial command";
    EXPECT_EQ(TakeDecoderEvents(), std::vector<int>{DEC_MSG_OFFLINE});
}

TEST_F(DialLoginTest, TheConnectAnswerMayComeInPiecesWithAnythingBetween)
{
    SetField(Access().connectAnswer, "CONNECT");
    Status().state = LC_DIALING;
    // The watcher remembers its place between chunks and skips bytes that do not fit: C, then O
    // after the x, then NNECT complete the answer. The speed behind it is ignored, and one online
    // event is posted.
    Chunk("C", true);
    Chunk("xO", true);
    EXPECT_EQ(Status().state, LC_DIALING);
    Chunk("NNECT 2400", true);
    EXPECT_EQ(Status().state, LC_CONNECTED);
    EXPECT_EQ(TakeDecoderEvents(), (std::vector<int>{DEC_MSG_ONLINE}));
}

TEST_F(DialLoginTest, ErrorAnswersMatchAsModemsWriteThem)
{
    struct Case {
        std::vector<std::string> chunks;
        bool redial;
    };
    // Unlike the connect answer, an error answer may be split between chunks but not interrupted:
    // a zero byte inside BUSY prevents the match. The "_" in the list stands for a blank or an
    // underscore, but not for a hyphen.
    const Case cases[] = {
        {{"\r\nBUSY\r\n"}, true},
        {{"\r\nBU", "SY"}, true},
        {{"\r\nNO CARRIER\r\n"}, true},  // the blank a modem answers with is written "_"
        {{"NO DIAL", "TONE"}, true},
        {{"NO_CARRIER"}, true},
        {{"NO-CARRIER"}, false},
        {{"BBUSY"}, false},
        {{"BU", std::string("\0SY", 3)}, false},
    };
    for (const Case& c : cases) {
        // Loading the list again clears the progress of the previous row, and the timer is started
        // anew because a match stops it.
        LoadErrorMatchers(Line(), ",,NO_CARRIER,NO_DIALTONE,BUSY");
        platform.StartTimer(TGT_DECODER, kDialTimeoutTimer, 45000);
        for (const std::string& chunk : c.chunks) Chunk(chunk, false);
        const std::vector<int> events = TakeDecoderEvents();
        EXPECT_EQ(!events.empty() && events[0] == DEC_MSG_REDIAL, c.redial) << c.chunks[0];
        // A recognised error must also end the dial timeout, otherwise it would still fire during
        // the redial. Without a match the timer has to keep running.
        EXPECT_EQ(platform.TimerRunning(TGT_DECODER, kDialTimeoutTimer), !c.redial) << c.chunks[0];
    }
}

// The status line tells why a dial ended, and that a line was hung up.
TEST_F(DialLoginTest, TheStatusLineSaysWhatBecameOfTheDial)
{
    Status().state = LC_DIALING;
    OnDialTimeout();
    OnDecOffline();
    LoadErrorMatchers(Line(), "BUSY");
    Chunk("BUSY", false);
    OnDecOffline();
    OnDecOffline();  // a connection hung up
    // The cause is reported when it occurs and again when the line goes offline, and is then used
    // up. Timeout and BUSY therefore appear twice each, and the last offline, having no cause
    // left, reports the ended line.
    EXPECT_EQ(Status().statusMessages, (std::vector<int>{kMessageDialTimedOut, kMessageDialTimedOut, kMessageModemError,
                                                         kMessageModemError, kMessageLineEnded}));
}

TEST_F(DialLoginTest, ErrorAnswerListsFillTheMatchersInOrder)
{
    // Empty entries take up no matcher, so the first name after the two commas lands in matcher 0.
    LoadErrorMatchers(Line(), ",,NO_CARRIER,NO_DIALTONE,BUSY");
    EXPECT_STREQ(Line().matchers[0].text, "NO_CARRIER");
    EXPECT_STREQ(Line().matchers[1].text, "NO_DIALTONE");
    EXPECT_STREQ(Line().matchers[2].text, "BUSY");
    EXPECT_STREQ(Line().matchers[3].text, "");
    // An overlong name is cut to 39 characters; its remainder is dropped and does not spill into
    // the next matcher, which holds X.
    LoadErrorMatchers(Line(), std::string(50, 'E') + ",X");
    EXPECT_EQ(std::string(Line().matchers[0].text), std::string(39, 'E'));
    EXPECT_STREQ(Line().matchers[1].text, "X");
    // Loading replaces the whole list, so an empty text leaves no old answer behind.
    LoadErrorMatchers(Line(), "");
    for (const ErrorMatcher& m : Line().matchers) EXPECT_STREQ(m.text, "");
}

TEST_F(DialLoginTest, LoginTextsTurnIntoKeys)
{
    char text[32] = "*12#\\X41\\Xg1x";
    PrepareLoginText(text);
    // The text is converted in place: star and hash become key bytes and \X41 becomes A, while
    // \Xg1 is no hex number and stays. The literal is split because a hex escape would otherwise
    // swallow the digits that follow it.
    EXPECT_STREQ(text,
                 "\x13"
                 "12\x1c"
                 "A\\Xg1x");
}

// Runs the login script over one page each, as the service's login pages place the cursor.
class LoginScriptTest : public DialLoginTest {
protected:
    void SetUp() override
    {
        DialLoginTest::SetUp();
        SetField(Access().anschlussKennung, "0815#");
        SetField(Access().teilnehmerNummer, "123456789012");
        SetField(Access().mitbenutzerNummer, "0001");
        SetField(Access().kennwort, "geheim");
        // Starts as if the usage password had been accepted, with the first field next. Tests for
        // later fields set loginStep themselves.
        Dialing().loginAllowed = LOGIN_GRANTED;
        Dialing().loginStep = 1;
    }
    void Page(FieldPlace at) { Check4AutoLogin(at.row, at.column); }
};

TEST_F(LoginScriptTest, SendsEachFieldWhereThePageWantsIt)
{
    Page(kKennungPlace);
    EXPECT_EQ(Sent(), "0815\x1c");
    EXPECT_EQ(TakeDecoderEvents(), (std::vector<int>{DEC_MSG_LOGSTART}));
    Page(kTeilnehmerPlace);
    EXPECT_EQ(Sent(), "123456789012\x1c") << "twelve digits get the terminator";
    Page(kMitbenutzerPlace);
    EXPECT_EQ(Sent(), "0001") << "a full field needs none";
    Page(kKennwortPlace);
    EXPECT_EQ(Sent(), "geheim\x1c");
    EXPECT_EQ(Dialing().loginStep, 5);
    // Empties the queue so that the next check sees only the events of the last place.
    TakeDecoderEvents();
    Page(kFolgePlace);
    // The last place needs two visits: the first only posts DEC_MSG_DCT, the second also ends the
    // login and sets the step back to 0.
    EXPECT_EQ(TakeDecoderEvents(), (std::vector<int>{DEC_MSG_DCT}));
    Page(kFolgePlace);
    EXPECT_EQ(TakeDecoderEvents(), (std::vector<int>{DEC_MSG_DCT, DEC_MSG_LOGEND}));
    EXPECT_EQ(Dialing().loginStep, 0);
}

TEST_F(LoginScriptTest, LoginDataLostOnABrokenLineNeverReachTheTrace)
{
    const std::string trace = ::testing::TempDir() + "kvd-login-trace-" + std::to_string(getpid());
    std::remove(trace.c_str());
    OpenTraceLog(trace);
    Line().network = true;
    // With the other end closed, the login data cannot be delivered, which is the case in which
    // they might be written to the trace.
    close(peer);
    peer = -1;
    for (FieldPlace at : {kKennungPlace, kTeilnehmerPlace, kMitbenutzerPlace, kKennwortPlace}) Page(at);
    // Close the log before reading it, so that everything written is in the file.
    CloseTraceLog();
    std::ifstream in(trace);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    struct stat st {};
    ASSERT_EQ(stat(trace.c_str(), &st), 0);
    std::remove(trace.c_str());
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_NE(text.find("Anmeldedaten verloren"), std::string::npos);
    // The trace may say that login data were lost, but must not contain their bytes as a hex dump.
    EXPECT_EQ(text.find("0x"), std::string::npos) << text;
}

TEST_F(LoginScriptTest, SixteenDigitsGoWithoutTerminator)
{
    SetField(Access().teilnehmerNummer, "1234567890123456");
    Dialing().loginStep = 2;
    Page(kTeilnehmerPlace);
    // Sixteen digits fill the field, so no \x1c follows; the twelve-digit number in the fixture
    // does get one.
    EXPECT_EQ(Sent(), "1234567890123456");
}

TEST_F(LoginScriptTest, AnUnexpectedPageRunsTheScriptToItsEnd)
{
    Page({5, 5});
    // Each step passes the page on to the next at once.
    for (int i = 0; i < 10 && Dialing().loginStep != 0; ++i) {
        auto dct = std::find_if(platform.queue_.begin(), platform.queue_.end(),
                                [](const Message& m) { return m.p1 == DEC_MSG_DCT; });
        ASSERT_NE(dct, platform.queue_.end());
        // The message carries the page position in one value, row in the low 16 bits and column
        // above: row 5, column 5 is 5 + 5 * 65536 = 327685. It is copied first because erasing the
        // message invalidates the iterator.
        const intptr_t at = dct->p2;
        platform.queue_.erase(dct);
        Page({static_cast<int>(at & 0xFFFF), static_cast<int>(at >> 16)});
    }
    EXPECT_EQ(Dialing().loginStep, 0);
    EXPECT_EQ(Sent(), "");
}

TEST_F(LoginScriptTest, IgnoredUsagePasswordSendsNoLoginData)
{
    Dialing().loginAllowed = LOGIN_SKIPPED;
    SetField(Access().folgeKommando, "*1#");
    // Visits all five places: the Folgekommando is held back as well, not just the four login
    // fields.
    for (FieldPlace at : {kKennungPlace, kTeilnehmerPlace, kMitbenutzerPlace, kKennwortPlace, kFolgePlace}) Page(at);
    EXPECT_EQ(Sent(), "");
}

TEST_F(LoginScriptTest, TheFolgeKommandoGoesOutAtTheLastField)
{
    SetField(Access().folgeKommando, "*1#");
    Dialing().loginStep = 5;
    Page(kFolgePlace);
    EXPECT_EQ(Sent(),
              "\x13"
              "1\x1c")
        << "sent unchanged, through the table: star and hash are the keys";
}

TEST_F(LoginScriptTest, QuickLoginFiresAtTheFirstZeroByte)
{
    Status().state = LC_CONNECTED;
    Line().quickLoginPending = 1;
    Line().quickLoginDelay = 1500;
    // The length of 5 keeps the zero byte and what follows it in the string; a plain literal would
    // end after "ab".
    const std::string chunk("ab\0cd", 5);
    const int64_t start = platform.MonotonicMs();
    QuickLogin(reinterpret_cast<const uint8_t*>(chunk.data()), 5);
    // The delay passes inside the call on the platform's clock. The first field is then sent at
    // once and the step moves to 2, so the page script continues with the second field.
    EXPECT_EQ(platform.MonotonicMs() - start, 1500);
    EXPECT_EQ(Sent(), "0815\x1c");
    EXPECT_EQ(Line().quickLoginPending, 0);
    EXPECT_EQ(Dialing().loginStep, 2);
}

TEST_F(DialLoginTest, TheUsagePasswordDecidesWhetherLoginDataGoOut)
{
    SetField(Access().usagePassword, "geheim");
    // The field holds the hash from here on, so the entered text has to be compared by way of it
    // and not as plain text.
    ASSERT_TRUE(HashAccessPassword(Access().usagePassword));
    struct Case {
        std::vector<std::pair<std::string, int>> entries;  // text entered, button pressed
        std::deque<int> boxAnswers;
        int result;
        int loginAllowed;
        bool hangupPosted;
    };
    // Ignoring goes on with the connection but without login data; cancelling, in the dialog or in
    // the box after a wrong entry, also requests a hang-up. Retry leaves the dialog open for the
    // second entry. "Geheim" fails because case counts.
    const Case cases[] = {
        {{{"geheim", UP_OK}}, {}, 1, LOGIN_GRANTED, false},
        {{{"", UP_IGNORE}}, {}, 1, LOGIN_SKIPPED, false},
        {{{"", UP_CANCEL}}, {}, 0, LOGIN_SKIPPED, true},
        {{{"falsch", UP_OK}, {"geheim", UP_OK}}, {MBID_RETRY}, 1, LOGIN_GRANTED, false},
        {{{"Geheim", UP_OK}}, {MBID_CANCEL}, 0, LOGIN_SKIPPED, true},
    };
    for (const Case& c : cases) {
        // Removes the hang-up request of an earlier row, which would otherwise be counted for this
        // one.
        platform.queue_.clear();
        platform.messageBoxAnswers = c.boxAnswers;
        platform.dialogScripts[kDlgUsagePassword].push_back([&](HeadlessDialog& d) {
            for (const auto& [text, button] : c.entries) {
                d.SetControlText(UP_ENTRY, text);
                d.Press(button);
            }
        });
        EXPECT_EQ(AskUsagePassword(), c.result) << c.entries.back().first;
        EXPECT_EQ(Dialing().loginAllowed, c.loginAllowed) << c.entries.back().first;
        EXPECT_EQ(TakeHangUpRequests() == 1, c.hangupPosted) << c.entries.back().first;
    }
    // Without a stored password there is nothing to ask: the login data are granted although no
    // dialog script is queued.
    SetField(Access().usagePassword, "");
    EXPECT_EQ(AskUsagePassword(), 1);
    EXPECT_EQ(Dialing().loginAllowed, LOGIN_GRANTED);
}

}  // namespace

}  // namespace kvd::test
