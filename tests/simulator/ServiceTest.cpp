// The service behind the line: the login dialogue, pages by number, the logout.
#include "tests/simulator/LoginScript.h"
#include "tests/simulator/SimHarness.h"

#include <gtest/gtest.h>

namespace kvd::test {

namespace {

// "L200" at row 0, column 36, written right after the cursor was put there.
constexpr std::string_view kL200 = "\x1f\x41\x65L200";

struct ServiceFixture {
    explicit ServiceFixture(std::vector<std::string> more = {})
        : sim(TcpOptions(std::move(more))), line(PeerLine::ConnectTcp(sim.Address()))
    {}
    SimProcess sim;
    PeerLine line;
};

TEST(SimulatorService, LoginPagesPutTheCursorWhereTheLoginScriptLooks)
{
    ServiceFixture service({"--login", ":123456:0001:geheim"});
    ASSERT_TRUE(service.line.IsOpen());
    const std::string overview = LogIn(service.line);
    EXPECT_NE(overview.find(kL200), std::string::npos);
    EXPECT_TRUE(EndsWith(overview, PromptAt(23, 0)));
    EXPECT_TRUE(service.sim.WaitForLog("login accepted"));
    const std::string log = service.sim.Log();
    EXPECT_NE(log.find("rx: 31 32 33 34 35 36 1c"), std::string::npos);
    EXPECT_NE(log.find("Mitbenutzernummer: \"0001\""), std::string::npos);
    // The Kennwort never reaches the log, neither as text nor as hex.
    EXPECT_EQ(log.find("geheim"), std::string::npos);
    EXPECT_EQ(log.find("67 65 68"), std::string::npos);
}

TEST(SimulatorService, TypedFieldsAreEchoedAndTheKennwortMasked)
{
    ServiceFixture service;
    ReadPage(service.line);
    // The terminal's answer to the facility request is no input for the field.
    service.line.Send("\x01\x1f\x20\x60\x7f\x42\x40");
    EXPECT_TRUE(service.sim.WaitForLog("terminal report: 01 1f 20 60 7f 42 40"));
    EXPECT_EQ(service.line.ReadQuiet(), "");
    service.line.Send("\x1c");
    ReadPage(service.line);
    service.line.Send("12");
    EXPECT_EQ(service.line.ReadQuiet(),
              "\x94\x87"
              "1"
              "\x94\x87"
              "2");
    service.line.Send("\x08");
    EXPECT_EQ(service.line.ReadQuiet(), "\x94\x08 \x08");
    service.line.Send(
        "3\x1c"
        "0001");
    service.line.ReadUntil([](const std::string& text) { return EndsWith(text, PromptAt(20, 20)); });
    service.line.Send("ab");
    EXPECT_EQ(service.line.ReadQuiet(), "\x94\x87*\x94\x87*");
    EXPECT_TRUE(service.sim.WaitForLog("Teilnehmernummer: \"13\""));
}

TEST(SimulatorService, WrongLoginDataAreRefusedOnlyWhenAsked)
{
    struct Case {
        bool refuse;
        bool refused;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        std::vector<std::string> options = {"--login", ":123456:0001:richtig"};
        if (c.refuse) options.push_back("--refuse-wrong");
        ServiceFixture service(options);
        // A refusal ends with DLE EOT after the page end.
        std::string answer = LogIn(service.line);
        answer += service.line.ReadQuiet();
        EXPECT_EQ(EndsWith(answer, "\x1a\x10\x04"), c.refused) << "refuse " << c.refuse;
        EXPECT_EQ(answer.find(kL200) != std::string::npos, !c.refused);
        EXPECT_TRUE(service.sim.WaitForLog(c.refused ? "login refused: Kennwort wrong" : "differ in Kennwort"));
    }
}

TEST(SimulatorService, PageRequestsBringThePages)
{
    ServiceFixture service;
    ASSERT_FALSE(LogIn(service.line).empty());
    struct Request {
        const char* keys;
        const char* shown;  // text the answer holds
    };
    const Request requests[] = {
        {"\x13"
         "1\x1c",
         "Farben"},
        {"\x13"
         "3\x1c",
         "\x1f\x23\x20\x28"},  // the DRCS definition of the character page
        {"\x13"
         "5\x1c",
         "\x1f\x2d\x43"},  // the 80-column format
        {"\x13"
         "77\x1c",
         "\x1f/@X\x83Seite nicht vorhanden"},
        {"\x13\x1c", "\x1f\x23\x20\x28"},  // back to the page shown before the current one
        {"\x13\x13"
         "2\x1c",
         "Mosaikgrafik"},
        {"\x1c", "\x1f\x23\x20\x28"},  // the next page
        {"\x13"
         "0\x1c",
         "L200"},
    };
    for (const Request& request : requests) {
        service.line.Send(request.keys);
        const std::string page = ReadPage(service.line);
        EXPECT_NE(page.find(request.shown), std::string::npos) << "request " << request.keys;
    }
}

// As on a real service, "*" and "#" are characters: "*9#" neither requests page 9 nor logs out.
TEST(SimulatorService, StarAndHashAreNoKeys)
{
    ServiceFixture service;
    ASSERT_FALSE(LogIn(service.line).empty());
    service.line.Send("*9#");
    EXPECT_EQ(service.line.ReadQuiet(300), "");
    service.line.Send(
        "\x13"
        "1\x1c");
    EXPECT_NE(ReadPage(service.line).find("Farben"), std::string::npos) << "the service still answers";
    EXPECT_EQ(service.sim.Log().find("logout"), std::string::npos);
}

TEST(SimulatorService, LogoutEndsWithDleEotAndTheServiceHangsUp)
{
    ServiceFixture service({"--hangup-wait", "100"});
    ASSERT_FALSE(LogIn(service.line).empty());
    service.line.Send(
        "\x13"
        "9\x1c");
    const std::string goodbye =
        service.line.ReadUntil([](const std::string& text) { return EndsWith(text, "\x10\x04"); });
    EXPECT_NE(goodbye.find("Auf Wiedersehen"), std::string::npos);
    EXPECT_TRUE(EndsWith(goodbye, "\x1a\x10\x04"));
    service.line.ReadUntil([](const std::string&) { return false; }, 3000);
    EXPECT_TRUE(service.line.Closed());
    // The listener takes the next connection.
    PeerLine next = PeerLine::ConnectTcp(service.sim.Address());
    EXPECT_TRUE(EndsWith(ReadPage(next), PromptAt(20, 22)));
}

}  // namespace

}  // namespace kvd::test
