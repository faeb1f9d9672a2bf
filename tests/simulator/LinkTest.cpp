// Link-protocol blocks, checked by a receiver that follows the terminal's rules.
#include "tests/simulator/LinkTerminal.h"
#include "tests/simulator/SimHarness.h"
#include "tools/simulator/Crc16.h"
#include "tools/simulator/LoginPages.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kvd::test {

namespace {

constexpr std::uint8_t ETX = 0x03, BEL = 0x07, ETB = 0x17;

struct LinkFixture {
    explicit LinkFixture(std::vector<std::string> more)
        : sim(TcpOptions(std::move(more))), line(PeerLine::ConnectTcp(sim.Address())), terminal(line)
    {}
    // Waits for the page end that puts the cursor on a login field, then types the field.
    void Field(size_t pageEnd, int row, int column, std::string_view keys)
    {
        ASSERT_TRUE(terminal.RunUntil([this, pageEnd] { return terminal.pageEnds >= pageEnd; }));
        ASSERT_TRUE(EndsWith(terminal.data, PromptAt(row, column)));
        line.Send(keys);
    }
    void LogIn()
    {
        Field(1, 20, 22, "\x1c");
        Field(2, 18, 20, "123456\x1c");
        Field(3, 18, 33, "0001");
        Field(4, 20, 20, "geheim\x1c");
        ASSERT_TRUE(terminal.RunUntil([this] { return terminal.pageEnds >= 5; }));
    }
    size_t Count(std::uint8_t end) const
    {
        const auto& blocks = terminal.blocks;
        return std::count_if(blocks.begin(), blocks.end(), [end](const ReceivedBlock& b) { return b.end == end; });
    }
    SimProcess sim;
    PeerLine line;
    LinkTerminal terminal;
};

// DLE '0' and DLE '1' as the terminal wrote them, in order.
std::string Acknowledgements(const std::string& answers)
{
    std::string acks;
    for (size_t i = 0; i + 1 < answers.size(); ++i)
        if (answers[i] == 0x10) acks += answers[++i];
    return acks;
}

TEST(SimulatorLink, CrcMatchesTheCheckValue)
{
    EXPECT_EQ(TestCrc16("123456789"), 0xBB3D);
    EXPECT_EQ(Crc16("123456789"), 0xBB3D);
    EXPECT_EQ(Crc16("AB\x03"), 0xB520);
}

TEST(SimulatorLink, ASessionInBlocksWithCorrectCrcsAndAlternatingAcknowledgements)
{
    LinkFixture link({"--blocks", "--block-size", "100", "--hangup-wait", "100"});
    ASSERT_TRUE(link.terminal.RunUntilPageEnd());
    EXPECT_TRUE(link.terminal.identified);
    EXPECT_TRUE(link.sim.WaitForLog("terminal report: 01 30 40 35 03"));
    EXPECT_EQ(link.terminal.data, KennungPage());
    EXPECT_GE(link.Count(ETB), 2u);
    link.LogIn();
    link.line.Send(
        "\x13"
        "9\x1c");
    ASSERT_TRUE(link.terminal.RunUntil([&link] { return link.terminal.ended; }));
    EXPECT_NE(link.terminal.data.find("Auf Wiedersehen"), std::string::npos);

    for (const ReceivedBlock& block : link.terminal.blocks) EXPECT_TRUE(block.crcOk);
    const std::string acks = Acknowledgements(link.terminal.answers);
    ASSERT_EQ(acks.size(), link.terminal.blocks.size());
    for (size_t i = 0; i < acks.size(); ++i) EXPECT_EQ(acks[i], i % 2 == 0 ? '1' : '0') << "block " << i + 1;
    EXPECT_EQ(link.terminal.answers.find('\x15'), std::string::npos);
}

// With every third CRC wrong the terminal answers NAK, stays in the block until the service's ENQ and
// takes the block when it comes again; nothing is lost or doubled.
TEST(SimulatorLink, WrongCrcsAreAnsweredNakAndTheBlockComesAgain)
{
    LinkFixture link({"--blocks", "--block-size", "40", "--bad-crc", "3"});
    ASSERT_TRUE(link.terminal.RunUntilPageEnd());
    EXPECT_EQ(link.terminal.data, KennungPage());
    const auto& blocks = link.terminal.blocks;
    const auto bad = std::count_if(blocks.begin(), blocks.end(), [](const ReceivedBlock& b) { return !b.crcOk; });
    EXPECT_EQ(static_cast<size_t>(bad), blocks.size() / 3);
    EXPECT_GE(bad, 2);
    EXPECT_EQ(link.terminal.enqs, bad);
    EXPECT_TRUE(link.sim.WaitForLog("block again (after NAK)"));
}

// The block after an intermediate one has the STX in its CRC; a receiver following the rules accepts
// every block only if the service computed it so.
TEST(SimulatorLink, IntermediateBlocksAreAcknowledgedWithAck)
{
    LinkFixture link({"--blocks", "--intermediate"});
    ASSERT_TRUE(link.terminal.RunUntilPageEnd());
    EXPECT_EQ(link.terminal.data, KennungPage());
    EXPECT_GE(link.Count(BEL), 3u);
    EXPECT_EQ(link.Count(ETX), 1u);
    for (const ReceivedBlock& block : link.terminal.blocks) EXPECT_TRUE(block.crcOk);
    const std::string& answers = link.terminal.answers;
    EXPECT_EQ(static_cast<size_t>(std::count(answers.begin(), answers.end(), '\x06')), link.Count(BEL));
}

// A block that fills the queue is answered WACK; the service polls with ENQ until the acknowledgement
// comes and then goes on with the next block.
TEST(SimulatorLink, AFullQueueAnswersWackAndTheServicePolls)
{
    LinkFixture link({"--blocks", "--wack", "--wack-poll", "20"});
    ASSERT_TRUE(link.terminal.RunUntilPageEnd());
    ASSERT_EQ(link.terminal.blocks.size(), 1u);
    EXPECT_GE(link.terminal.blocks[0].size, 8192u);
    EXPECT_NE(link.terminal.answers.find("\x10;"), std::string::npos);
    link.line.Send("\x1c");
    ASSERT_TRUE(link.terminal.RunUntilPageEnd());
    EXPECT_GE(link.terminal.enqs, 1);
    EXPECT_EQ(link.terminal.blocks.size(), 2u);
    EXPECT_TRUE(EndsWith(link.terminal.data, PromptAt(18, 20)));
}

TEST(SimulatorLink, AMissingAnswerIsPolledForAndTheLinkGivesUpAtLast)
{
    LinkFixture link({"--blocks", "--ack-timeout", "30"});
    // Read without answering: the service polls with ENQ a few times and then ends the connection.
    const std::string seen = link.line.ReadUntil([](const std::string&) { return false; }, 3000);
    EXPECT_TRUE(link.line.Closed());
    EXPECT_EQ(std::count(seen.begin(), seen.end(), '\x05'), 1 + 3);  // the identification request and 3 polls
    EXPECT_TRUE(link.sim.WaitForLog("giving up on block 1: no answer"));
}

}  // namespace

}  // namespace kvd::test
