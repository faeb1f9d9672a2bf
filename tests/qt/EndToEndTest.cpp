// kvd under Qt dials the videotex service simulator, logs in, browses, records
// and hangs up, driven by its own keys and timers.
#include <QLineEdit>
#include <QTimer>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "app/core/AppStatus.h"
#include "app/core/DecoderWindowProc.h"
#include "app/core/StatusLine.h"
#include "automation/MacroFile.h"
#include "automation/MacroPlayer.h"
#include "automation/MacroRecorder.h"
#include "automation/MacroState.h"
#include "decoder/PageDump.h"
#include "line/LineOpen.h"
#include "pages/PageEntryDialog.h"
#include "pages/ProtocolCommand.h"
#include "pages/ProtocolRecorder.h"
#include "settings/SystemSettings.h"
#include "settings/Zugaenge.h"
#include "tests/qt/DialogDriver.h"
#include "tests/qt/OnlineFixture.h"
#include "tests/simulator/SimHarness.h"

namespace kvd {
namespace {

// Runs whole sessions against a simulator process: each test starts one, points access entry 0 at
// it, presses F3 to dial and, in most tests, F4 to hang up. Progress is read from two sides, the
// simulator's log and kvd's own state or page text. RunUntil ties them together by running the
// event loop between checks, so nothing advances in kvd unless a test is waiting in it. A
// simulator must report Ready before its address or link file is used as the port.
struct EndToEnd : OnlineFixture {
    // Shared by the modem and TCP tests, which differ in the port name they pass. A failed ASSERT
    // here returns from this helper alone; the calling test goes on with its next statement.
    void DialLogInBrowseRecordAndHangUp(test::SimProcess& sim, const std::string& port)
    {
        UseAccess(port);
        frame->activateWindow();
        QTest::keyClick(frame, Qt::Key_F3);
        ASSERT_TRUE(RunUntil([&] { return sim.Log().find("login accepted") != std::string::npos; })) << sim.Log();
        EXPECT_EQ(StatusFieldText(4), "Verbindung.");
        // Position 0 means the field begins with this sentence; further text may follow it.
        EXPECT_EQ(StatusFieldText(6).find("Die Verbindung ist hergestellt."), 0u) << StatusFieldText(6);
        const std::string log = sim.Log();
        EXPECT_NE(log.find("Anschlusskennung: \"0815\""), std::string::npos) << log;
        EXPECT_NE(log.find("Teilnehmernummer: \"123456\""), std::string::npos);
        EXPECT_NE(log.find("Mitbenutzernummer: \"0001\""), std::string::npos);
        // The log gives the length of the password instead of its text: "geheim" has 6 letters.
        EXPECT_NE(log.find("Kennwort: 6 characters"), std::string::npos);
        // Page 1 is requested by the "*1#" that UseAccess stores as folgeKommando. Waiting for it
        // keeps that request out of the recording started next.
        ASSERT_TRUE(RunUntil([&] { return sim.Log().find("page 1: ") != std::string::npos; })) << "Folgekommando";

        const std::string protocol = (home / "sitzung.pro").string();
        ASSERT_EQ(ProtocolCommand(PROT_RECORD, protocol), PROT_OK);
        RequestPage("3");
        ASSERT_TRUE(RunUntil([&] { return sim.Log().find("page 3: ") != std::string::npos; })) << sim.Log();
        // The condition is never true, so this runs the event loop for the full 500 ms and its
        // false result is ignored.
        RunUntil([] { return false; }, 500);  // the page arrives and is recorded
        EXPECT_GT(std::filesystem::file_size(protocol), 100u);

        QTest::keyClick(frame, Qt::Key_F4);
        // Disconnected needs both the connection state and a closed line, so the status fields are
        // read after both have changed.
        EXPECT_TRUE(RunUntil(Disconnected));
        EXPECT_EQ(StatusFieldText(4), "Getrennt.");
        EXPECT_EQ(StatusFieldText(6).find("Die Verbindung wurde getrennt."), 0u) << StatusFieldText(6);
        EXPECT_EQ(Recorder().state, PROT_IDLE) << "the end of the connection ends the recording";

        // The recorded session plays back without a line.
        ASSERT_EQ(ProtocolCommand(PROT_PLAY, protocol), PROT_OK);
        // The result is ignored: after at most 200 ms the check below decides, and playback must
        // still be going on by then.
        RunUntil([] { return !Recorder().waiting; }, 200);
        EXPECT_EQ(Recorder().state, PROT_PLAYING);
    }
};

TEST_F(EndToEnd, OverAModemOnAPseudoTerminal)
{
    test::SimProcess sim(test::PtyOptions({"--blocks", "--login", "0815:123456:0001:geheim", "--refuse-wrong"}));
    ASSERT_TRUE(sim.Ready());
    DialLogInBrowseRecordAndHangUp(sim, sim.LinkFile());
    // A modem reset command appears just on this route; the TCP test has no counterpart to it.
    EXPECT_NE(sim.Log().find("modem: command \"AT Z\""), std::string::npos);
}

TEST_F(EndToEnd, OverTcp)
{
    test::SimProcess sim(test::TcpOptions({"--login", "0815:123456:0001:geheim", "--refuse-wrong"}));
    ASSERT_TRUE(sim.Ready());
    DialLogInBrowseRecordAndHangUp(sim, "tcp:" + sim.Address());
}

// The script sends the Anschlusskennung as it stands and goes on only at the
// next page; the user's own terminator key must get through to bring it.
TEST_F(EndToEnd, AKennungWithoutTerminatorLeavesTheKeyboardToTheUser)
{
    test::SimProcess sim(test::TcpOptions({"--login", "0815:123456:0001:geheim", "--refuse-wrong"}));
    ASSERT_TRUE(sim.Ready());
    UseAccess("tcp:" + sim.Address());
    // Replaces the value after UseAccess has set up the entry. There is no "#" at the end, so the
    // script's text stops after four digits.
    SetField(Zugaenge()[0].anschlussKennung, "0815");
    frame->activateWindow();
    QTest::keyClick(frame, Qt::Key_F3);
    // The four digits echoed at offsets 22 to 25 of the row prove that the script has sent them.
    // Without this wait the next check could pass merely because nothing had been sent yet.
    ASSERT_TRUE(RunUntil([] { return PageTextRow(20).substr(22, 4) == "0815"; })) << sim.Log();
    EXPECT_EQ(sim.Log().find("Anschlusskennung:"), std::string::npos) << "the service waits for the terminator";
    QTest::keyClicks(Client(), "#");
    // One typed key is enough: the remaining login fields still come from the script.
    EXPECT_TRUE(RunUntil([&] { return sim.Log().find("login accepted") != std::string::npos; })) << sim.Log();
    EXPECT_NE(sim.Log().find("Anschlusskennung: \"0815\""), std::string::npos);
}

// The tokens of a macro file, with each code token's code.
std::vector<std::string> MacroTokens(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<std::string> tokens;
    MacroToken t;
    for (size_t pos = 0; ReadMacroToken(bytes.data(), bytes.size(), pos, t); pos += t.size) {
        // A run of waits becomes a single "wait", so the comparison doesn't depend on how many
        // were recorded. The loop still advances by the token's size on continue.
        if (t.type == MACRO_WAIT && !tokens.empty() && tokens.back() == "wait") continue;
        tokens.push_back(t.type == MACRO_CODE     ? "code " + std::to_string(t.byte)
                         : t.type == MACRO_ACCESS ? "access " + t.text
                         : t.type == MACRO_WAIT   ? "wait"
                                                  : std::to_string(t.type));
    }
    return tokens;
}

TEST_F(EndToEnd, AMacroRecordedAgainstTheServicePlaysBackInTheSameOrder)
{
    const std::string macro = (home / "SITZUNG.MKO").string();
    {
        test::SimProcess sim(test::TcpOptions({"--login", "0815:123456:0001:geheim", "--refuse-wrong"}));
        ASSERT_TRUE(sim.Ready());
        UseAccess("tcp:" + sim.Address());
        // Clears the "*1#" from UseAccess, leaving "*2#" as the one page request after the login.
        SetField(Zugaenge()[0].folgeKommando, "");
        ASSERT_EQ(StartMacroRecord(macro), 1);
        frame->activateWindow();
        QTest::keyClick(frame, Qt::Key_F3);
        ASSERT_TRUE(RunUntil([&] { return sim.Log().find("login accepted") != std::string::npos; })) << sim.Log();
        // The log shows the service's side of the login; kvd's own dial-in flag is awaited
        // separately before keys are typed.
        RunUntil([] { return Macro().dialInProgress == 0; });
        RunUntil([] { return false; }, 500);  // the overview page arrives
        RequestPage("2");
        ASSERT_TRUE(RunUntil([&] { return sim.Log().find("page 2: ") != std::string::npos; })) << sim.Log();
        RunUntil([] { return false; }, 500);
        QTest::keyClick(frame, Qt::Key_F4);
        ASSERT_TRUE(RunUntil(Disconnected));
        // Stopped after the disconnection, so that the hang-up still falls within the recording.
        ASSERT_EQ(StopMacroRecord(), 1);
    }
    const std::vector<std::string> recorded = MacroTokens(macro);
    // Codes 42, 50 and 35 are the characters of "*2#". The bare numbers are token types for which
    // MacroTokens has no form of its own.
    const std::vector<std::string> expected = {"access Simulator", "14",   "code 42", "code 50",
                                               "code 35",          "wait", "15",      "1"};
    std::vector<std::string> withoutLeadingWaits = recorded;
    // A wait may stand between "14" and "code 42" or be absent; both are accepted. One erase
    // suffices because MacroTokens has already merged runs.
    if (withoutLeadingWaits.size() > 2 && withoutLeadingWaits[2] == "wait")
        withoutLeadingWaits.erase(withoutLeadingWaits.begin() + 2);
    EXPECT_EQ(withoutLeadingWaits, expected);

    test::SimProcess sim(test::TcpOptions({"--login", "0815:123456:0001:geheim", "--refuse-wrong"}));
    ASSERT_TRUE(sim.Ready());
    // The new simulator has its own address and a fresh log, so the order checked below comes from
    // playback alone.
    SetField(Zugaenge()[0].portName, "tcp:" + sim.Address());
    ASSERT_EQ(PlayMacro(macro), 1);
    EXPECT_EQ(Macro().state, MACRO_PLAYING) << "waits for the login";
    ASSERT_TRUE(RunUntil([] { return Macro().state == MACRO_IDLE; }, 30000)) << sim.Log();
    EXPECT_TRUE(RunUntil(Disconnected));
    const std::string log = sim.Log();
    const size_t login = log.find("login accepted"), page = log.find("page 2: ");
    // Both positions must be found first: npos is the largest size_t, so a missing page would
    // otherwise satisfy login < page.
    ASSERT_NE(login, std::string::npos) << log;
    ASSERT_NE(page, std::string::npos) << log;
    EXPECT_LT(login, page);
}

TEST_F(EndToEnd, ABusyLineWithTwoAttemptsIsDialedThreeTimesAndEndsDisconnected)
{
    test::SimProcess sim(test::PtyOptions({"--busy", "100"}));
    ASSERT_TRUE(sim.Ready());
    UseAccess(sim.LinkFile());
    // Counts the repeats after the first call: 1 + 2 gives the three dials expected in the log.
    Zugaenge()[0].dialAttempts = 2;
    frame->activateWindow();
    QTest::keyClick(frame, Qt::Key_F3);
    EXPECT_TRUE(RunUntil([&] { return sim.Log().find("dial 3: busy") != std::string::npos; }, 30000)) << sim.Log();
    EXPECT_TRUE(RunUntil(Disconnected));
    // Gives a fourth dial half a second to show itself before its absence is checked.
    RunUntil([] { return false; }, 500);
    EXPECT_TRUE(Disconnected());
    EXPECT_EQ(StatusFieldText(4), "Getrennt.");
    EXPECT_EQ(sim.Log().find("dial 4"), std::string::npos);
}

// The service ends every page's bottom row with its number, as real ones do: "Seite übernehmen."
// finds it there for the page directory.
TEST_F(EndToEnd, APageTakenOverFromTheServiceKeepsItsNumber)
{
    test::SimProcess sim(test::TcpOptions({"--login", "0815:123456:0001:geheim"}));
    ASSERT_TRUE(sim.Ready());
    UseAccess("tcp:" + sim.Address());
    frame->activateWindow();
    QTest::keyClick(frame, Qt::Key_F3);
    // Page 1 must be under way before the loop, which leaves it out and requests the other pages.
    ASSERT_TRUE(RunUntil([&] { return sim.Log().find("page 1: ") != std::string::npos; })) << sim.Log();
    for (const char* page : {"0", "2", "3", "4", "5", "6"}) {
        SCOPED_TRACE(page);
        // Taken before the request, so a page that ends quickly still counts as a rise.
        const size_t pageEnds = DecoderWindow().pageEnds;
        RequestPage(page);
        ASSERT_TRUE(RunUntil([&] { return DecoderWindow().pageEnds > pageEnds; }));
        std::string number;
        // Registered before TakeOverPage, whose dialog it reads and rejects. If no dialog came,
        // number would stay empty and the comparison would fail.
        test::WhenDialog("Seite übernehmen.", [&](QDialog* dialog) {
            number = test::Control<QLineEdit>(dialog, 103)->text().toStdString();
            dialog->reject();
        });
        std::unique_ptr<QTimer> watchdog(test::DialogWatchdog(10000));
        TakeOverPage();
        EXPECT_EQ(number, page);
    }
    frame->activateWindow();
    QApplication::processEvents();
    QTest::keyClick(frame, Qt::Key_F4);
    EXPECT_TRUE(RunUntil(Disconnected));
}

}  // namespace
}  // namespace kvd
