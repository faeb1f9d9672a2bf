// Faults on request: a line that drops, garbage, a pty that goes away, a service that stops answering,
// and command lines that kvd-sim refuses.
#include "tests/simulator/LoginScript.h"
#include "tests/simulator/SimHarness.h"
#include "tools/simulator/LoginPages.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <fstream>

namespace kvd::test {

namespace {

// The condition never holds, so reading ends when the line closes or after 3000 ms. Callers check
// Closed() to tell the two apart.
std::string ReadToClose(PeerLine& line)
{
    return line.ReadUntil([](const std::string&) { return false; }, 3000);
}

TEST(SimulatorFaults, DropAfterCutsTheLineWhereverThatFalls)
{
    SimProcess tcp(TcpOptions({"--drop-after", "100"}));
    PeerLine connection = PeerLine::ConnectTcp(tcp.Address());
    const std::string received = ReadToClose(connection);
    EXPECT_TRUE(connection.Closed());
    EXPECT_EQ(received, KennungPage().substr(0, 100));

    SimProcess pty(PtyOptions({"--drop-after", "100"}));
    PeerLine modem = PeerLine::OpenPty(pty.LinkFile());
    // With the echo switched off and the answer read away, the text after dialling starts with the
    // CONNECT line. The 100 bytes count only page data, not the modem's own messages.
    modem.Send("ATE0\r");
    modem.ReadQuiet();
    modem.Send("ATD0190\r");
    const std::string dropped = modem.ReadUntilText("NO CARRIER\r\n");
    EXPECT_EQ(dropped, "\r\nCONNECT 2400\r\n" + KennungPage().substr(0, 100) + "\r\nNO CARRIER\r\n");
}

TEST(SimulatorFaults, GarbageComesBeforeTheFirstPage)
{
    SimProcess sim(TcpOptions({"--garbage", "50"}));
    PeerLine line = PeerLine::ConnectTcp(sim.Address());
    // The prompt ends the page, so reading up to it yields the garbage and the whole page.
    const std::string received =
        line.ReadUntil([](const std::string& text) { return EndsWith(text, PromptAt(20, 22)); });
    ASSERT_EQ(received.size(), 50 + KennungPage().size());
    EXPECT_EQ(received.substr(50), KennungPage());
    EXPECT_NE(received.substr(0, 50), std::string(50, ' '));
}

TEST(SimulatorFaults, AStalledServiceStopsAnswering)
{
    SimProcess sim(TcpOptions({"--stall"}));
    PeerLine line = PeerLine::ConnectTcp(sim.Address());
    EXPECT_TRUE(EndsWith(ReadPage(line), PromptAt(20, 22)));
    line.Send("\x1c");
    // The log proves that the byte has arrived. Without this wait, the silence measured next could
    // just mean it was still on its way.
    EXPECT_TRUE(sim.WaitForLog("rx (ignored): 1c"));
    EXPECT_EQ(line.ReadQuiet(300), "");
    EXPECT_FALSE(line.Closed());
}

TEST(SimulatorFaults, ClosePtyTakesTheLineAwayAfterTheFirstPage)
{
    SimProcess sim(PtyOptions({"--close-pty"}));
    PeerLine line = PeerLine::OpenPty(sim.LinkFile());
    line.Send("ATD0190\r");
    const std::string received = ReadToClose(line);
    EXPECT_TRUE(line.Closed());
    EXPECT_TRUE(EndsWith(received, PromptAt(20, 22)));
    EXPECT_EQ(sim.WaitForExit(3000), 0);
    struct stat status = {};
    // lstat looks at the link itself. stat would follow it and also fail for a link left behind
    // with its target gone.
    EXPECT_NE(lstat(sim.LinkFile().c_str(), &status), 0);
}

TEST(SimulatorFaults, BadCommandLinesAreRefused)
{
    // Exit status 2 stands for a command line that is refused: no line chosen, two at once, a
    // missing or excessive value, an unknown option, or one that does not suit TCP.
    const std::vector<std::vector<std::string>> refused = {
        {},
        {"--tcp", "99999"},
        {"--tcp", "0", "--pty", "/tmp/x"},
        {"--tcp", "0", "--bogus"},
        {"--tcp", "0", "--login", "only:three:parts"},
        {"--tcp", "0", "--close-pty"},
        {"--tcp"},
    };
    for (const auto& arguments : refused)
        EXPECT_EQ(SimProcess::RunToExit(arguments), 2) << (arguments.empty() ? "(none)" : arguments.back());
}

TEST(SimulatorFaults, AnExistingFileIsNeverReplacedByTheLink)
{
    char path[] = "/tmp/kvd-sim-file-XXXXXX";
    // mkstemp fills in the X characters in place, so path is a writable array and names an
    // existing file from here on.
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "keep", 4), 4);
    close(fd);
    // The command line itself is valid, so the status is 1 and not 2.
    EXPECT_EQ(SimProcess::RunToExit({"--pty", path}), 1);
    std::ifstream file(path);
    std::string content;
    file >> content;
    EXPECT_EQ(content, "keep");
    unlink(path);
}

}  // namespace

}  // namespace kvd::test
