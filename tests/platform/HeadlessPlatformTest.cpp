/*
 * Checks the message queue, the simulated clock, the loop modes and the scripted dialogs of the
 * headless platform. The fixture installs its platform for the length of a test and registers a
 * decoder target that notes what it receives, so order and content can be read from seen. Posted
 * messages and timer ticks wait until PumpMessages or RunMessageLoop delivers them, while Send
 * calls the target at once. Time moves when a test calls Advance or when the loop idles. Dialogs
 * and message boxes take their answers from scripts set beforehand.
 */
#include <gtest/gtest.h>

#include "common/platform/HeadlessPlatform.h"

namespace kvd {
namespace {

struct HeadlessFixture : ::testing::Test {
    HeadlessPlatform plat;
    std::vector<Message> seen;
    void SetUp() override
    {
        SetPlatform(&plat);
        plat.RegisterTarget(TGT_DECODER, [this](const Message& m) {
            seen.push_back(m);
            return intptr_t{0};
        });
    }
    void TearDown() override { SetPlatform(nullptr); }
};

// The message sent last arrives first, since Send does not go through the queue; the two posted
// ones keep their order.
TEST_F(HeadlessFixture, PostedMessagesArriveInPostingOrderAfterSentOnes)
{
    plat.Post(TGT_DECODER, WM_USER + 256, 1, 0);
    plat.Post(TGT_DECODER, WM_USER + 256, 2, 0);
    plat.Send(TGT_DECODER, WM_USER + 256, 3, 0);
    ASSERT_EQ(seen.size(), 1u);
    plat.PumpMessages();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].p1, 3);
    EXPECT_EQ(seen[1].p1, 1);
    EXPECT_EQ(seen[2].p1, 2);
}

// A pump handles what was waiting when it began. Without that limit, a handler that posts on each
// message would keep it from returning.
TEST_F(HeadlessFixture, PumpLeavesMessagesPostedWhilePumpingForTheNextTurn)
{
    plat.RegisterTarget(TGT_STATUS, [this](const Message&) {
        plat.Post(TGT_DECODER, WM_USER, 0, 0);
        return intptr_t{0};
    });
    plat.Post(TGT_STATUS, WM_USER, 0, 0);
    plat.PumpMessages();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(plat.Pending(), 1u);
}

TEST_F(HeadlessFixture, TimersFollowTheClockAndAreNotQueuedTwice)
{
    plat.StartTimer(TGT_DECODER, 2805, 100);
    plat.Advance(99);
    EXPECT_EQ(plat.Pending(), 0u);
    plat.Advance(1);
    EXPECT_EQ(plat.Pending(), 1u);
    // Three more periods pass, yet the tick already waiting stands for them all and one message is
    // delivered.
    plat.Advance(300);  // still waiting: coalesced
    EXPECT_EQ(plat.Pending(), 1u);
    plat.PumpMessages();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].msg, static_cast<uint32_t>(WM_TIMER));
    EXPECT_EQ(seen[0].p1, 2805);
    plat.StopTimer(TGT_DECODER, 2805);
    plat.Advance(1000);
    EXPECT_EQ(plat.Pending(), 0u);
}

int g_polls = 0;
void CountPoll() { ++g_polls; }

// Each mode meets the same queue: a message, the quit, another message. Mode 1 polls when the
// queue is empty, which does not happen before the quit; mode 2 polls after a message, hence once.
// The other values do not poll, but handle the first message all the same.
TEST_F(HeadlessFixture, LoopModesPollAsTheirRulesSay)
{
    struct Case {
        int mode;
        int expectedPolls;
    } cases[] = {
        {1, 0},  // never idle before the quit: the two messages come first
        {2, 1},  // polls after the message that came before the quit
        {0, 0},
        {7, 0},
    };
    for (const Case& c : cases) {
        g_polls = 0;
        seen.clear();
        plat.Post(TGT_DECODER, WM_USER, 0, 0);
        plat.PostQuit();
        plat.Post(TGT_DECODER, WM_USER, 1, 0);  // after the quit: never handled
        plat.RunMessageLoop(c.mode, CountPoll);
        EXPECT_EQ(g_polls, c.expectedPolls) << "mode " << c.mode;
        EXPECT_EQ(seen.size(), 1u) << "mode " << c.mode;
        // The message behind the quit is still queued and would be counted in the next case.
        plat.queue_.clear();
    }
}

// Nothing calls Advance here, so the timer can fire only because the loop moves the clock itself
// on idle turns.
TEST_F(HeadlessFixture, IdleLoopPollsUntilSomethingQuits)
{
    g_polls = 0;
    plat.StartTimer(TGT_DECODER, 1, 50);
    plat.RegisterTarget(TGT_DECODER, [this](const Message& m) {
        if (m.msg == WM_TIMER) plat.PostQuit();
        return intptr_t{0};
    });
    plat.RunMessageLoop(1, CountPoll);
    EXPECT_EQ(g_polls, 5);  // idle turns of 10 ms until the 50 ms timer
}

// A script serves one run. The first run enters "Gast" and presses 1, so the procedure dismisses
// with 42. The second finds no script left and returns 0 instead of waiting for input.
TEST_F(HeadlessFixture, ScriptedDialogAnswersAndUnscriptedOnesEndAtOnce)
{
    plat.dialogScripts[270].push_back([](HeadlessDialog& d) {
        d.SetControlText(5, "Gast");
        d.Press(1);
    });
    auto proc = [](DialogContext& ctx, DialogEvent ev, int id, intptr_t) -> intptr_t {
        if (ev == DLG_COMMAND && id == 1) ctx.Dismiss(ctx.ControlText(5) == "Gast" ? 42 : 0);
        return 1;
    };
    EXPECT_EQ(plat.RunDialog(270, proc), 42);
    EXPECT_EQ(plat.RunDialog(270, proc), 0);
    EXPECT_EQ(plat.dialogsRun, (std::vector<int>{270, 270}));
}

// Answers are used up from the front. The third box finds none left and gets MBID_OK; the scripted
// boxes are logged just the same.
TEST_F(HeadlessFixture, MessageBoxesTakeScriptedAnswersInOrder)
{
    plat.messageBoxAnswers = {MBID_NO, MBID_YES};
    EXPECT_EQ(plat.MessageBox("t", "a", MB_YESNO), MBID_NO);
    EXPECT_EQ(plat.MessageBox("t", "b", MB_YESNO), MBID_YES);
    EXPECT_EQ(plat.MessageBox("t", "c", MB_OK), MBID_OK);
    ASSERT_EQ(plat.messageBoxes.size(), 3u);
    EXPECT_EQ(plat.messageBoxes[1].text, "b");
}

}  // namespace
}  // namespace kvd
