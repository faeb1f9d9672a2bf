// The Hayes modem on the pty: command mode, dialing outcomes, the escape and hanging up.
#include "tests/simulator/SimHarness.h"

#include <gtest/gtest.h>

namespace kvd::test {

namespace {

constexpr const char* kConnect = "\r\nCONNECT 2400\r\n";
constexpr const char* kNoCarrier = "\r\nNO CARRIER\r\n";

struct ModemFixture {
    explicit ModemFixture(std::vector<std::string> more = {})
        : sim(PtyOptions(std::move(more))), line(PeerLine::OpenPty(sim.LinkFile()))
    {}
    // Dials and reads up to the end of the first login page.
    std::string DialIn()
    {
        line.Send("AT DP 0190\r\r");
        return line.ReadUntil([](const std::string& t) { return t.find('\x1a') != std::string::npos; });
    }
    SimProcess sim;
    PeerLine line;
};

TEST(SimulatorModem, AnswersCommandLinesAsAHayesModemDoes)
{
    ModemFixture modem;
    ASSERT_TRUE(modem.sim.Ready());
    ASSERT_TRUE(modem.line.IsOpen());
    struct Step {
        const char* send;
        const char* answer;
    };
    // Echo is on until E0 takes effect, so a line is still echoed by the command that turns it off.
    const Step steps[] = {
        {"AT Z\r\r", "AT Z\r\r\nOK\r\n\r"},
        {"ATE0 X3 &D2 S7=45\r", "ATE0 X3 &D2 S7=45\r\r\nOK\r\n"},
        {"hello\r", ""},
        {"\r", ""},
        {"ATV0\r", "0\r"},
        {"ATQ1\r", ""},
        {"AT\r", ""},
        {"AT&F\r", "\r\nOK\r\n"},
        {"at&f\r", "at&f\r\r\nOK\r\n"},
    };
    for (const Step& step : steps) {
        modem.line.Send(step.send);
        EXPECT_EQ(modem.line.ReadQuiet(), step.answer) << "after " << step.send;
    }
}

TEST(SimulatorModem, BusyAnswersComeFirstThenTheConnection)
{
    ModemFixture modem({"--busy", "2"});
    modem.line.Send("ATE0\r");
    modem.line.ReadQuiet();
    for (int attempt = 0; attempt < 2; ++attempt) {
        modem.line.Send("AT DP 0190\r\r");
        EXPECT_EQ(modem.line.ReadUntilText("BUSY\r\n"), "\r\nBUSY\r\n");
    }
    const std::string connected = modem.DialIn();
    EXPECT_EQ(connected.rfind(kConnect, 0), 0u);
    EXPECT_TRUE(EndsWith(connected, PromptAt(20, 22)));
    EXPECT_TRUE(modem.sim.WaitForLog("dial 3: connected"));
}

TEST(SimulatorModem, NoCarrierAndADialNobodyAnswersUntilAKeyStopsIt)
{
    ModemFixture modem({"--no-carrier", "1", "--no-answer"});
    modem.line.Send("ATE0\r");
    modem.line.ReadQuiet();
    modem.line.Send("ATDT0190\r");
    EXPECT_EQ(modem.line.ReadUntilText(kNoCarrier), kNoCarrier);
    modem.line.Send("ATDT0190\r\r");
    EXPECT_TRUE(modem.sim.WaitForLog("dial 2: nobody answers"));
    EXPECT_EQ(modem.line.ReadQuiet(300), "");
    modem.line.Send("\x1b");
    EXPECT_EQ(modem.line.ReadUntilText(kNoCarrier), kNoCarrier);
}

// "+++" counts only with a guard time before and after it; otherwise it is data for the service.
TEST(SimulatorModem, EscapeNeedsGuardTimesAndAthHangsUp)
{
    ModemFixture modem;
    modem.line.Send("ATE0\r");
    modem.line.ReadQuiet();
    ASSERT_NE(modem.DialIn().find(kConnect), std::string::npos);
    modem.line.Send("x+++");
    EXPECT_TRUE(modem.sim.WaitForLog("rx: 78 2b 2b 2b"));
    const std::string typed = modem.line.ReadQuiet(300);
    EXPECT_NE(typed.find('+'), std::string::npos);  // the login field echoes them
    EXPECT_EQ(typed.find("OK"), std::string::npos);

    modem.line.Send("+++");
    EXPECT_EQ(modem.line.ReadUntilText("OK\r\n"), "\r\nOK\r\n");
    modem.line.Send("ATH\r\r");
    EXPECT_EQ(modem.line.ReadQuiet(), "\r\nOK\r\n");
    EXPECT_TRUE(modem.sim.WaitForLog("hung up by ATH"));

    // The modem serves the next session after the last one.
    EXPECT_TRUE(EndsWith(modem.DialIn(), PromptAt(20, 22)));
}

TEST(SimulatorModem, ClosingThePortDropsTheConnection)
{
    ModemFixture modem;
    ASSERT_NE(modem.DialIn().find(kConnect), std::string::npos);
    modem.line.Close();
    EXPECT_TRUE(modem.sim.WaitForLog("DTR dropped"));
    PeerLine again = PeerLine::OpenPty(modem.sim.LinkFile());
    again.Send("AT\r");
    EXPECT_EQ(again.ReadUntilText("OK\r\n"), "AT\r\r\nOK\r\n");
}

}  // namespace

}  // namespace kvd::test
