// A recorded session turned into a REXX program by the converter and run by
// kvd itself: the simulator sees the same requests in the same order.
#include <gtest/gtest.h>

#include <vector>

#include "automation/MacroFile.h"
#include "converter/ConvertFile.h"
#include "tests/qt/KvdProcessFixture.h"
#include "tests/simulator/SimHarness.h"

namespace kvd {
namespace {

struct SkriptorEndToEnd : KvdProcessFixture {};

// The session as the recorder writes it (the shell's recording test checks
// these tokens against a session recorded through the window): dial the
// access, request page 2, wait for it, hang up.
std::string RecordedSession(bool ceptKeys)
{
    std::vector<uint8_t> buffer(kMacroFileMax);
    size_t length = 0;
    AppendMacroToken(buffer.data(), length, MACRO_ACCESS, "Simulator");
    AppendMacroToken(buffer.data(), length, MACRO_DIAL);
    for (uint8_t code : {uint8_t(ceptKeys ? 0x13 : '*'), uint8_t('2'), uint8_t(ceptKeys ? 0x1C : '#')})
        AppendMacroToken(buffer.data(), length, MACRO_CODE, {}, code);
    AppendMacroToken(buffer.data(), length, MACRO_WAIT);
    AppendMacroToken(buffer.data(), length, MACRO_HANGUP);
    AppendMacroToken(buffer.data(), length, MACRO_END);
    return std::string(reinterpret_cast<const char*>(buffer.data()), length);
}

// The session recorded with the service's keys, or typed at the keyboard
// ("*" and "#", which the send table turns into those keys).
void RepeatSession(SkriptorEndToEnd& t, bool ceptKeys)
{
    test::SimProcess sim(test::TcpOptions({"--login", "0815:123456:0001:geheim", "--refuse-wrong"}));
    ASSERT_TRUE(sim.Ready());
    t.WriteAccess("tcp:" + sim.Address());
    std::ofstream(t.home / "SITZUNG.MKO", std::ios::binary) << RecordedSession(ceptKeys);
    const std::string program = (t.home / "SITZUNG.CMD").string();
    ASSERT_EQ(ConvertMacroFile((t.home / "SITZUNG.MKO").string(), program, 0), 0);

    const pid_t kvd = t.StartKvd(program);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    // The program ends when the line is down; kvd stays until it is told to go.
    while (std::chrono::steady_clock::now() < end &&
           sim.Log().find("the terminal closed the connection") == std::string::npos)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Asked to end, as a desktop asks at logout, kvd ends although a program ran in it.
    EXPECT_EQ(t.EndKvd(kvd, SIGTERM), 0) << "kvd did not end in order on SIGTERM";
    EXPECT_TRUE(t.SettingsSavedAtShutdown());
    const std::string log = sim.Log();
    const size_t login = log.find("login accepted"), page = log.find("page 2: "),
                 down = log.find("the terminal closed the connection");
    ASSERT_NE(login, std::string::npos) << log;
    ASSERT_NE(page, std::string::npos) << log;
    ASSERT_NE(down, std::string::npos) << log;
    EXPECT_LT(login, page);
    EXPECT_LT(page, down);
}

TEST_F(SkriptorEndToEnd, TheConvertedProgramRepeatsASessionOfServiceKeys) { RepeatSession(*this, true); }

TEST_F(SkriptorEndToEnd, TheConvertedProgramRepeatsASessionTypedAtTheKeyboard) { RepeatSession(*this, false); }

}  // namespace
}  // namespace kvd
