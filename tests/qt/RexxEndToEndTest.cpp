// kvd itself, started with a REXX program under Qt's offscreen platform, dials
// the simulator, reads and tests the page, saves it, records and browses a
// protocol, hangs up and ends itself: as a script runs kvd unattended.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "common/platform/HeadlessPlatform.h"
#include "common/profile/ProfileFile.h"
#include "settings/ProgramLock.h"
#include "settings/SystemSettings.h"
#include "settings/Zugaenge.h"
#include "tests/qt/KvdProcessFixture.h"
#include "tests/simulator/SimHarness.h"
#include "tests/support/SimulatorAccess.h"

namespace kvd {
namespace {

namespace fs = std::filesystem;

// Runs kvd as a process of its own and judges it from outside: by its exit code, the files it
// leaves and the simulator's log. The REXX program below writes each answer as a line of
// ergebnis.txt, and its waiting loops are bounded so that a missing page cannot hold it for ever.
// One shared method carries out this run for both the modem and the TCP test, which differ in the
// simulator's options and the port. The remaining tests start kvd with a program that fails, with
// one that never ends, or without one of its fonts.
const char* const kProgram = R"(/* Ende-zu-Ende */
out = '@DIR@/ergebnis.txt'
call lineout out, 'anwahl' KVD_Online('Simulator')
call KVD_IsOnline
call lineout out, 'nochmal' KVD_Online('Simulator')
zeile = -1
do i = 1 to 600 while zeile < 0
  call KVD_Sleep 100
  do r = 0 to 23
    if pos('Farben und Farbtafeln', KVD_GetText(0, r, 39, r, 0)) > 0 then zeile = r
  end
end
spalte = pos('Farben und Farbtafeln', KVD_GetText(0, zeile, 39, zeile, 0)) - 1
call lineout out, 'vergleich' KVD_TestText(spalte, zeile, 'Farben und Farbtafeln', 1),
  KVD_TestText(spalte, zeile, 'FARBEN', 2) KVD_TestText(spalte, zeile, 'FARBEN', 1)
call lineout out, 'verbunden' KVD_IsOnline()
call lineout out, 'bild' KVD_SaveDecPic('@DIR@/seite.dec')
call lineout out, 'text' KVD_SaveText('@DIR@/seite.txt')
call lineout out, 'protokoll' KVD_StartProtocol('@DIR@/sitzung.pro')
call lineout out, 'seite' KVD_SendCept('*2#') KVD_WaitDCT()
do i = 1 to 100 while pos('Mosaikgrafik', KVD_GetText(0, 0, 39, 23, 0)) = 0
  call KVD_Sleep 100
end
call lineout out, 'ende' KVD_EndProtocol()
call lineout out, 'abwahl' KVD_Offline()
do i = 1 to 300 while KVD_IsOnline() = 'YES'
  call KVD_Sleep 100
end
call lineout out, 'getrennt' KVD_IsOnline() KVD_SendCept('*1#')
call lineout out, 'zeigen' KVD_ShowProtocol('@DIR@/sitzung.pro')
seiten = 0
do i = 1 to 50 while KVD_BrowseProtocol() = 'OK'
  seiten = seiten + 1
end
call lineout out, 'geblaettert' (seiten > 0) KVD_BrowseProtocol()
call lineout out, 'beenden' KVD_Terminate()
call lineout out
)";

struct RexxEndToEnd : KvdProcessFixture {
    // The simulator must be ready before this is called. A failed ASSERT leaves just this method,
    // which is enough because both tests end with the call.
    void DialReadSaveRecordBrowseHangUpAndEnd(test::SimProcess& sim, const std::string& port)
    {
        // Written before kvd starts, as the program dials the access by the name Simulator.
        WriteAccess(port);
        std::string program = kProgram;
        // Each round searches from the beginning again, so the loop ends only because the
        // directory put in does not itself contain the mark.
        for (size_t at; (at = program.find("@DIR@")) != std::string::npos;) program.replace(at, 5, home.string());
        std::ofstream(home / "ENDE.CMD") << program;
        ASSERT_EQ(RunKvd((home / "ENDE.CMD").string()), 0) << sim.Log();
        // The file is compared whole, so a missing or additional line fails as well. The page
        // reads "Farben": FARBEN is identical in mode 2 and not identical in mode 1. In the
        // browsing line, 1 is REXX's true for at least one page, and END is the answer to one more
        // call after the loop.
        EXPECT_EQ(Read("ergebnis.txt"),
                  "anwahl OK\n"
                  "nochmal IS_ONLINE\n"
                  "vergleich IS_IDENTICAL IS_IDENTICAL NOT_IDENTICAL\n"
                  "verbunden YES\n"
                  "bild OK\n"
                  "text OK\n"
                  "protokoll OK\n"
                  "seite OK OK\n"
                  "ende OK\n"
                  "abwahl OK\n"
                  "getrennt NO IS_OFFLINE\n"
                  "zeigen OK\n"
                  "geblaettert 1 END\n"
                  "beenden OK\n");
        const std::string log = sim.Log();
        // The log is the other side's account: it shows that the login and the request for page 2
        // really reached the simulator.
        EXPECT_NE(log.find("login accepted"), std::string::npos) << log;
        EXPECT_NE(log.find("page 2: "), std::string::npos) << log;
        EXPECT_EQ(fs::file_size(home / "seite.dec"), 35364u);
        EXPECT_NE(Read("seite.txt").find("Farben und Farbtafeln"), std::string::npos);
        EXPECT_GT(fs::file_size(home / "sitzung.pro"), 100u);
    }
};

TEST_F(RexxEndToEnd, OverAModemOnAPseudoTerminal)
{
    test::SimProcess sim(test::PtyOptions({"--blocks", "--login", "0815:123456:0001:geheim", "--refuse-wrong"}));
    ASSERT_TRUE(sim.Ready());
    // kvd gets the path of the simulator's link file as its port, where the TCP test passes an
    // address with the prefix tcp:.
    DialReadSaveRecordBrowseHangUpAndEnd(sim, sim.LinkFile());
}

TEST_F(RexxEndToEnd, OverTcp)
{
    test::SimProcess sim(test::TcpOptions({"--login", "0815:123456:0001:geheim", "--refuse-wrong"}));
    ASSERT_TRUE(sim.Ready());
    DialReadSaveRecordBrowseHangUpAndEnd(sim, "tcp:" + sim.Address());
}

TEST_F(RexxEndToEnd, AFailingProgramLeavesKvdRunningUntilItIsEnded)
{
    // The failure is told in the status line; kvd stays up for whoever comes to it. Its staying is
    // watched from the failure on: the interpreter's message reaches the error output then.
    std::ofstream(home / "FALSCH.REX") << "/* Fehler */\nsay KVD_IsOnline(1)\n";
    const pid_t kvd = StartKvd((home / "FALSCH.REX").string(), home / "fehler.txt");
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    // Three things end the wait: the message has appeared, the minute is over, or kvd has ended.
    // With WNOHANG, waitpid returns 0 as long as the process still runs.
    while (Read("fehler.txt").find("Fehler 40") == std::string::npos && std::chrono::steady_clock::now() < end &&
           waitpid(kvd, nullptr, WNOHANG) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_NE(Read("fehler.txt").find("Fehler 40"), std::string::npos) << Read("fehler.txt");
    // Here -1 is the expected result: the two seconds passed without kvd ending.
    EXPECT_EQ(WaitForEnd(kvd, std::chrono::seconds(2)), -1) << "kvd is still there after the failure";
}

TEST_F(RexxEndToEnd, AStartWithoutItsFontsEndsWithItsCodeAndSaysWhy)
{
    // One missing font file is enough to make the start fail.
    fs::remove(prog + "FONTS/FONT_07.FON");
    // A kvd that came up regardless is ended after a minute instead of holding the test.
    const int status = WaitForEnd(StartKvd("", home / "fehler.txt"), std::chrono::minutes(1));
    // An exit status keeps only eight bits, so -12 arrives as 244. The cast to int8_t turns 244
    // back into -12.
    EXPECT_EQ(static_cast<int8_t>(status), -12);
    EXPECT_NE(Read("fehler.txt").find("kvd: Start abgebrochen (-12): die Schriftdateien"), std::string::npos)
        << Read("fehler.txt");
}

TEST_F(RexxEndToEnd, SigtermEndsKvdInOrderWhileAProgramComputes)
{
    // The second program traps its halt and computes on: kvd ends after a grace all the same.
    for (const std::string trap : {"", "signal on halt name Gehalten\n"}) {
        SCOPED_TRACE(trap);
        std::ofstream(prog + "KORVEL.INI") << "[System]\r\n";
        const fs::path running = home / "laeuft";
        fs::remove(running);
        std::ofstream(home / "EWIG.REX") << "/* rechnet */\n"
                                         << trap << "call lineout '" << running.string() << "', 'ja'\ncall lineout '"
                                         << running.string() << "'\ndo forever\n  nop\nend\nGehalten:\ndo forever\n"
                                         << "  nop\nend\n";
        const pid_t kvd = StartKvd((home / "EWIG.REX").string());
        const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!fs::exists(running) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_TRUE(fs::exists(running));
        EXPECT_EQ(EndKvd(kvd, SIGTERM), 0);
        EXPECT_TRUE(SettingsSavedAtShutdown()) << "the settings reach the disk";
    }
}

// Settings that cannot be saved at a SIGTERM are told on the error output: a message box would
// hold the end with nobody at the screen.
TEST_F(RexxEndToEnd, SigtermWithSettingsThatCannotBeSavedEndsAndSaysSo)
{
    const fs::path running = home / "laeuft";
    std::ofstream(home / "START.REX") << "/* meldet sich */\ncall lineout '" << running.string()
                                      << "', 'ja'\ncall lineout '" << running.string() << "'\ndo forever\n  nop\nend\n";
    const pid_t kvd = StartKvd((home / "START.REX").string(), home / "fehler.txt");
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!fs::exists(running) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(fs::exists(running));
    // A folder in the settings file's place: kvd cannot replace it.
    fs::remove(prog + "KORVEL.INI");
    fs::create_directory(prog + "KORVEL.INI");
    kill(kvd, SIGTERM);
    EXPECT_EQ(WaitForEnd(kvd, std::chrono::seconds(20)), 0) << "kvd ended";
    EXPECT_NE(Read("fehler.txt").find("kvd: Die Einstellungen und Zugänge konnten nicht gespeichert werden."),
              std::string::npos)
        << Read("fehler.txt");
}

// A kvd started on a directory that another kvd holds leaves the accesses and settings to that one:
// written back at its end, its table would undo what the first one saves at its own.
TEST_F(RexxEndToEnd, ASecondKvdOfTheSameDirectoryWritesNothingBack)
{
    ASSERT_EQ(LockProgramDirectory(prog), LOCK_HELD) << "this test holds the directory as a first kvd";
    const std::string accesses = "die Zugänge des ersten KVD";
    std::ofstream(prog + "ALLZG.BIN", std::ios::binary) << accesses;
    std::ofstream(home / "ENDE.REX") << "/* endet */\ncall KVD_Terminate\n";
    EXPECT_EQ(WaitForEnd(StartKvd((home / "ENDE.REX").string(), home / "fehler.txt"), std::chrono::minutes(1)), 0);
    std::ifstream in(prog + "ALLZG.BIN", std::ios::binary);
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == accesses) << "the first kvd's accesses";
    EXPECT_FALSE(SettingsSavedAtShutdown());
    EXPECT_NE(Read("fehler.txt").find("kvd: Ein anderes KVD nutzt dieses Programmverzeichnis"), std::string::npos)
        << Read("fehler.txt");
    UnlockProgramDirectory();
}

}  // namespace
}  // namespace kvd
