// The terminal's line dialing kvd-sim, over a modem on a pseudo terminal and
// over loopback TCP, driven the way the program's loop drives it: poll steps
// between the messages, the decoder window's handlers for its events.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "decoder/CeptParser.h"
#include "decoder/Decoder.h"
#include "decoder/DecoderEvents.h"
#include "decoder/DecoderScreen.h"
#include "decoder/DecoderSink.h"
#include "line/ConnectionHandlers.h"
#include "line/DialProcedure.h"
#include "line/DialState.h"
#include "line/FrameQueue.h"
#include "line/KeyToCode.h"
#include "line/LineHooks.h"
#include "line/LineOpen.h"
#include "line/LinePort.h"
#include "line/LinkLayer.h"
#include "line/ModemString.h"
#include "line/ReceiveStep.h"
#include "line/SendCode.h"
#include "line/SendTable.h"
#include "resources/CommandIds.h"
#include "settings/SystemSettings.h"
#include "settings/Zugaenge.h"
#include "tests/line/LineFixture.h"
#include "tests/simulator/SimHarness.h"
#include "tests/support/SimulatorAccess.h"

namespace kvd::test {

namespace {

using Clock = std::chrono::steady_clock;

// Pauses pass ten times faster than on the clock, the platform's own clock
// takes them at their full length.
constexpr int kTimeScale = 10;

// Keeps two clocks in step: a pause moves the virtual clock by its full length while the thread
// sleeps a tenth of it. The real part is needed because the simulator is a separate process and
// needs time to answer. A pause of 500 ms takes 50 ms, and one below 10 ms does not sleep at all,
// since the division drops the rest.
class RealTimePlatform : public HeadlessPlatform {
public:
    void Sleep(int ms) override
    {
        Advance(ms);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms / kTimeScale));
    }
};

// Shared by the tests in this process, so SetUp empties it.
std::string g_received;  // every frame the decoder was given, as the session's protocol

// Runs both as the line's dispatch hook and from PollLine. Every frame goes into g_received, but
// transparent frames are kept from the decoder. The queue is cleared at the end because each call
// walks it from offset 0 and would otherwise deliver the same frames again.
void DispatchFrames()
{
    size_t offset = 0;
    Frame f{};
    while (FrameQueueNext(TheFrameQueue(), offset, f)) {
        g_received.append(reinterpret_cast<const char*>(f.data), f.length);
        if (f.kind != FRAME_TRANSPARENT) DecoderFeed(TheDecoder(), f.data, f.length, f.kind);
    }
    FrameQueueClear(TheFrameQueue());
}

// One turn of the line. The dial step comes first, so a port it has just opened is already read in
// the same turn. LineIsOpen is asked afterwards because the dial step may also have closed the
// line. A nonzero result of ReceiveStep means frames are waiting.
void PollLine()
{
    if (!LineWantsPolls()) return;
    if (Status().state == LC_DIALING) DialStep();
    if (LineIsOpen() && ReceiveStep()) DispatchFrames();
}

intptr_t DecoderWindow(const Message& m)
{
    if (m.msg == WM_TIMER && m.p1 == kDialTimeoutTimer) OnDialTimeout();
    if (m.msg == WM_TIMER && m.p1 == kModemPauseTimer) ModemPauseElapsed();
    if (m.msg != WM_DECODER_EVENT) return 0;
    // The position is packed into one value, row in the low 16 bits and column above them:
    // 0x00050003 is row 3, column 5.
    const int row = static_cast<int>(m.p2 & 0xFFFF), column = static_cast<int>(m.p2 >> 16);
    switch (m.p1) {
    case DEC_MSG_DCT: OnDecPageEnd(row, column); break;
    case DEC_MSG_ONLINE: OnDecOnline(); break;
    case DEC_MSG_OFFLINE: OnDecOffline(); break;
    case DEC_MSG_REDIAL: OnDecRedial(); break;
    case DEC_MSG_LOGEND: OnDecLogEnd(); break;
    default: break;
    }
    return 0;
}

// Carries out the commands the tests and the hang-up hook post. Because they come through the
// message queue, a hang-up asked for during a receive step runs in a later DispatchOne, after that
// step has returned.
intptr_t MainFrame(const Message& m)
{
    if (m.msg == WM_COMMAND && m.p1 == CMD_HANG_UP) HangupCommand();
    if (m.msg == WM_COMMAND && m.p1 == CMD_DIAL) DialAccess(CMD_DIAL);
    return 0;
}

class EndToEndTest : public ::testing::Test {
protected:
    // The order matters. The platform comes first because the later calls work on it, and the fake
    // hooks are installed before two of them are replaced. The remaining fakes, such as the
    // connection state and the event list, stay in force.
    void SetUp() override
    {
        SetPlatform(&platform);
        InstallFakeHooks();
        LineHooks hooks = Hooks();
        // The fake hook would merely count the call; here the frames have to reach the decoder.
        hooks.dispatchReceivedBlocks = DispatchFrames;
        hooks.requestHangUp = [] { Plat().Post(TGT_MAIN_FRAME, WM_COMMAND, CMD_HANG_UP, 0); };
        SetLineHooks(hooks);
        ResetDecoderSink();
        // What the decoder writes goes out on the line under test, so its answers reach the
        // simulator.
        SetDecoderLine(
            {.write = [](const uint8_t* data, size_t n) { SendBytes(data, n, false); }, .isOpen = LineIsOpen});
        platform.RegisterTarget(TGT_DECODER, DecoderWindow);
        platform.RegisterTarget(TGT_MAIN_FRAME, MainFrame);
        InitDecoder();
        LoadSendTableFrom(KVD_TEST_PROGRAM_DIR "IBMTOKVD.TAB");
        g_received.clear();
        UseSimulatorAccess();
        Sys().iniFile.clear();
    }

    // A test that failed halfway may leave the line open. It is hung up and the loop runs on for
    // 200 ms while hooks and platform are still in place. The platform is detached last, before
    // the member it points to is destroyed.
    void TearDown() override
    {
        if (LineIsOpen()) {
            Hangup();
            RunFor(200);
        }
        ResetDecoderSink();
        SetLineHooks(LineHooks{});
        SetPlatform(nullptr);
    }

    ZugangRecord& Access() { return Zugaenge()[0]; }

    // Runs the loop until done holds or timeoutMs pass on the clock.
    bool RunUntil(const std::function<bool()>& done, int timeoutMs = 10000)
    {
        // The limit is measured on the real clock, so a simulator that never answers cannot hang
        // the test. The condition is tested before each round, and no round runs if it already
        // holds.
        const auto start = Clock::now();
        while (!done()) {
            if (Clock::now() - start > std::chrono::milliseconds(timeoutMs)) return false;
            // Messages are handled until none is left, including those posted by the handlers
            // themselves, and the line is polled after that.
            while (platform.DispatchOne()) {}
            PollLine();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            // 20 virtual ms for 2 real ms is the same factor of ten that Sleep uses. The default
            // limit of 10000 ms therefore covers up to about 100 virtual seconds.
            platform.Advance(20);
        }
        return true;
    }
    void RunFor(int ms)
    {
        // The condition never holds, so the loop runs for the whole time and the false result is
        // dropped.
        RunUntil([] { return false; }, ms);
    }

    // Both are asked because the reported state and the port change separately: a status of
    // disconnected with a port still open does not count.
    static bool Disconnected() { return Status().state == LC_DISCONNECTED && !LineIsOpen(); }

    void TypePage(const std::string& digits)
    {
        // The pad keys enclose the number. TypePage("3") makes three key calls, after which the
        // simulator logs page 3.
        KeyToCode({KEYN_PAD_MINUS, 0});
        for (char c : digits) KeyToCode({KEYN_OTHER, static_cast<char32_t>(c)});
        KeyToCode({KEYN_PAD_PLUS, 0});
    }

    // Logs in and browses; true when the service saw everything in order.
    void LogInAndBrowse(SimProcess& sim)
    {
        // Waits on the simulator's log instead of fixed times. Each wait lets the loop run until
        // the service has written the expected line, so the steps also follow each other in the
        // service's view.
        DialAccess(CMD_DIAL);
        ASSERT_TRUE(RunUntil([&] { return sim.Log().find("login accepted") != std::string::npos; })) << sim.Log();
        // One copy of the log serves the checks below. The fields are the parts of the login
        // option, 0815:123456:0001:geheim, in that order.
        const std::string log = sim.Log();
        EXPECT_NE(log.find("Anschlusskennung: \"0815\""), std::string::npos);
        EXPECT_NE(log.find("Teilnehmernummer: \"123456\""), std::string::npos);
        EXPECT_NE(log.find("Mitbenutzernummer: \"0001\""), std::string::npos);
        // The simulator logs the length of the password, 6 for "geheim", and the next check makes
        // sure the text itself never appears there.
        EXPECT_NE(log.find("Kennwort: 6 characters"), std::string::npos);
        EXPECT_EQ(log.find("geheim"), std::string::npos);
        // The Folgekommando asks for page 1.
        EXPECT_TRUE(RunUntil([&] { return sim.Log().find("page 1: ") != std::string::npos; })) << sim.Log();
        // The page is typed once the automatic login has come back to step 0, so that the keys do
        // not mix with what it still sends.
        EXPECT_TRUE(RunUntil([] { return Dialing().loginStep == 0; }));
        TypePage("3");
        EXPECT_TRUE(RunUntil([&] { return sim.Log().find("page 3: ") != std::string::npos; })) << sim.Log();
        EXPECT_NE(g_received.find("Zeichens"), std::string::npos) << "the pages reached the decoder";
    }

    RealTimePlatform platform;
};

// Simulator options for the modem on a pseudo terminal. Additions go to the end, which keeps the
// transport option in front, where the fault test looks for it.
std::vector<std::string> Pty(std::vector<std::string> more = {})
{
    std::vector<std::string> options = {"--pty",         "@LINK", "--dial-delay", "20",
                                        "--guard",       "100",   "--login",      "0815:123456:0001:geheim",
                                        "--refuse-wrong"};
    options.insert(options.end(), more.begin(), more.end());
    return options;
}

// The same login over TCP. The tests take the address to dial from the running simulator, so none
// is fixed here.
std::vector<std::string> Tcp(std::vector<std::string> more = {})
{
    std::vector<std::string> options = {"--tcp", "0", "--login", "0815:123456:0001:geheim", "--refuse-wrong"};
    options.insert(options.end(), more.begin(), more.end());
    return options;
}

TEST_F(EndToEndTest, DialsTheModemLogsInBrowsesAndHangsUpWithF4)
{
    SimProcess sim(Pty({"--blocks"}));
    ASSERT_TRUE(sim.Ready());
    SetField(Access().portName, sim.LinkFile());
    SetField(Access().folgeKommando, "*1#");
    LogInAndBrowse(sim);
    EXPECT_NE(sim.Log().find("modem: command \"AT Z\""), std::string::npos);
    EXPECT_EQ(Status().events.front(), LC_DIALING);
    // Posted as a command, so it takes the way through MainFrame in the loop.
    platform.Post(TGT_MAIN_FRAME, WM_COMMAND, CMD_HANG_UP, 0);
    EXPECT_TRUE(RunUntil(Disconnected));
    EXPECT_TRUE(sim.WaitForLog("modem: hung up"));
    // The whole list is compared, so an additional, missing or reordered status event fails the
    // test. A session that logs in reports LC_CONNECTED twice.
    EXPECT_EQ(Status().events,
              (std::vector<int>{LC_DIALING, LC_CONNECTED, LC_CONNECTED, LC_HANGING_UP, LC_DISCONNECTED}));
}

TEST_F(EndToEndTest, ReachesTheServiceOverTcpAndHangsUpWhenItLogsOut)
{
    SimProcess sim(Tcp({"--blocks", "--intermediate"}));
    ASSERT_TRUE(sim.Ready());
    SetField(Access().portName, "tcp:" + sim.Address());
    SetField(Access().folgeKommando, "*1#");
    LogInAndBrowse(sim);
    // Page 9 makes the service log out. Its DLE EOT calls the hang-up hook, which posts
    // CMD_HANG_UP, and MainFrame then closes the line without any key from the user.
    TypePage("9");
    EXPECT_TRUE(RunUntil(Disconnected)) << "the service's DLE EOT hangs up";
    EXPECT_NE(sim.Log().find("logout"), std::string::npos);
}

TEST_F(EndToEndTest, ABusyLineIsDialedAsOftenAsTheAccessSays)
{
    SimProcess sim(Pty({"--busy", "100"}));
    ASSERT_TRUE(sim.Ready());
    SetField(Access().portName, sim.LinkFile());
    // The number counts repetitions: 2 gives the first dial and two more, so "dial 3" must appear
    // and "dial 4" must not.
    Access().dialAttempts = 2;
    DialAccess(CMD_DIAL);
    EXPECT_TRUE(RunUntil([&] { return sim.Log().find("dial 3: busy") != std::string::npos; }, 20000)) << sim.Log();
    EXPECT_TRUE(RunUntil(Disconnected, 10000));
    // Another 300 ms, up to 3000 on the virtual clock, give a surplus redial the chance to show
    // itself before the log is checked.
    RunFor(300);
    EXPECT_TRUE(Disconnected());
    EXPECT_EQ(sim.Log().find("dial 4"), std::string::npos);
    EXPECT_EQ(std::count(Status().events.begin(), Status().events.end(), LC_DIALING), 3);
}

TEST_F(EndToEndTest, AFailedOpenEndsDisconnectedWithTheMessage)
{
    SetField(Access().portName, "/dev/kvd-no-such-port");
    // The open fails inside DialAccess, so the result is checked without running the loop or a
    // simulator.
    DialAccess(CMD_DIAL);
    EXPECT_TRUE(Disconnected());
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_EQ(platform.messageBoxes[0].text, "Portname nicht bekannt !");
    EXPECT_EQ(Status().events, (std::vector<int>{LC_DIALING, LC_DISCONNECTED}));
}

// One kind of disturbance. The first option has to be --pty or --tcp, since the test derives the
// port name from it.
struct Fault {
    const char* name;
    std::vector<std::string> options;
    bool userHangsUp;  // the line stays up and the user ends it with F4
};

class EndToEndFaultTest : public EndToEndTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(EndToEndFaultTest, EndsDisconnectedWithThePortClosed)
{
    SimProcess sim(GetParam().options);
    ASSERT_TRUE(sim.Ready());
    const bool tcp = GetParam().options.front() == "--tcp";
    SetField(Access().portName, tcp ? "tcp:" + sim.Address() : sim.LinkFile());
    DialAccess(CMD_DIAL);
    ASSERT_TRUE(RunUntil([] { return Status().state == LC_CONNECTED; }));
    // The connection is up before the fault is given time to strike. Where the user does not hang
    // up, the fault alone has to bring the line down.
    RunFor(500);
    if (GetParam().userHangsUp) platform.Post(TGT_MAIN_FRAME, WM_COMMAND, CMD_HANG_UP, 0);
    EXPECT_TRUE(RunUntil(Disconnected)) << sim.Log();
}

// The names become part of the test names, so they must be unique and made of letters and digits.
// A connection lost over TCP and a closed pseudo terminal end the line by themselves; in the other
// cases it stays up until F4.
INSTANTIATE_TEST_SUITE_P(Faults, EndToEndFaultTest,
                         ::testing::Values(Fault{"DropMidBlock", Pty({"--blocks", "--drop-after", "150"}), true},
                                           Fault{"DropOverTcp", Tcp({"--blocks", "--drop-after", "150"}), false},
                                           Fault{"Garbage", Tcp({"--garbage", "400"}), true},
                                           Fault{"ClosedPty", Pty({"--close-pty"}), false},
                                           Fault{"Stall", Tcp({"--blocks", "--stall"}), true},
                                           Fault{"BadCrc", Tcp({"--blocks", "--bad-crc", "2"}), true}),
                         [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace kvd::test
