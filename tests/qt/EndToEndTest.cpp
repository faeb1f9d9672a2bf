// kvd under Qt dials the videotex service simulator, logs in, browses, records
// and hangs up, driven by its own keys and timers.
#include "app/core/AppStatus.h"
#include "app/core/StatusLine.h"
#include "line/LineOpen.h"
#include "pages/ProtocolCommand.h"
#include "pages/ProtocolRecorder.h"
#include "settings/SystemSettings.h"
#include "settings/Zugaenge.h"
#include "tests/qt/OnlineFixture.h"
#include "tests/simulator/SimHarness.h"

namespace kvd {
namespace {

struct EndToEnd : OnlineFixture {
    void DialLogInBrowseRecordAndHangUp(test::SimProcess& sim, const std::string& port)
    {
        UseAccess(port);
        frame->activateWindow();
        QTest::keyClick(frame, Qt::Key_F3);
        ASSERT_TRUE(RunUntil([&] { return sim.Log().find("login accepted") != std::string::npos; })) << sim.Log();
        EXPECT_EQ(StatusFieldText(4), "Verbindung.");
        const std::string log = sim.Log();
        EXPECT_NE(log.find("Anschlusskennung: \"0815\""), std::string::npos) << log;
        EXPECT_NE(log.find("Teilnehmernummer: \"123456\""), std::string::npos);
        EXPECT_NE(log.find("Mitbenutzernummer: \"0001\""), std::string::npos);
        EXPECT_NE(log.find("Kennwort: 6 characters"), std::string::npos);
        ASSERT_TRUE(RunUntil([&] { return sim.Log().find("page 1: ") != std::string::npos; })) << "Folgekommando";

        const std::string protocol = (home / "sitzung.pro").string();
        ASSERT_EQ(ProtocolCommand(PROT_RECORD, protocol), PROT_OK);
        RequestPage("3");
        ASSERT_TRUE(RunUntil([&] { return sim.Log().find("page 3: ") != std::string::npos; })) << sim.Log();
        RunUntil([] { return false; }, 500);  // the page arrives and is recorded
        EXPECT_GT(std::filesystem::file_size(protocol), 100u);

        QTest::keyClick(frame, Qt::Key_F4);
        EXPECT_TRUE(RunUntil(Disconnected));
        EXPECT_EQ(StatusFieldText(4), "Getrennt.");
        EXPECT_EQ(Recorder().state, PROT_IDLE) << "the end of the connection ends the recording";

        // The recorded session plays back without a line.
        ASSERT_EQ(ProtocolCommand(PROT_PLAY, protocol), PROT_OK);
        RunUntil([] { return !Recorder().waiting; }, 200);
        EXPECT_EQ(Recorder().state, PROT_PLAYING);
    }
};

TEST_F(EndToEnd, OverAModemOnAPseudoTerminal)
{
    test::SimProcess sim(test::PtyOptions({"--blocks", "--login", "0815:123456:0001:geheim", "--refuse-wrong"}));
    ASSERT_TRUE(sim.Ready());
    DialLogInBrowseRecordAndHangUp(sim, sim.LinkFile());
    EXPECT_NE(sim.Log().find("modem: command \"AT Z\""), std::string::npos);
}

TEST_F(EndToEnd, OverTcp)
{
    test::SimProcess sim(test::TcpOptions({"--login", "0815:123456:0001:geheim", "--refuse-wrong"}));
    ASSERT_TRUE(sim.Ready());
    DialLogInBrowseRecordAndHangUp(sim, "tcp:" + sim.Address());
}

TEST_F(EndToEnd, ABusyLineWithTwoAttemptsIsDialedThreeTimesAndEndsDisconnected)
{
    test::SimProcess sim(test::PtyOptions({"--busy", "100"}));
    ASSERT_TRUE(sim.Ready());
    UseAccess(sim.LinkFile());
    Zugaenge()[0].dialAttempts = 2;
    frame->activateWindow();
    QTest::keyClick(frame, Qt::Key_F3);
    EXPECT_TRUE(RunUntil([&] { return sim.Log().find("dial 3: busy") != std::string::npos; }, 30000)) << sim.Log();
    EXPECT_TRUE(RunUntil(Disconnected));
    RunUntil([] { return false; }, 500);
    EXPECT_TRUE(Disconnected());
    EXPECT_EQ(StatusFieldText(4), "Getrennt.");
    EXPECT_EQ(sim.Log().find("dial 4"), std::string::npos);
}

}  // namespace
}  // namespace kvd
