/*
 * Feeds messages to the decoder window's procedure on a headless platform and reads the results
 * from what that platform records: paints, timers, queued messages and the active frame. Cursor
 * and clip calls go to hooks that append letters to a string, so one comparison checks both which
 * calls came and in what order. The platform, the sink and the hooks outlive a single test, so
 * they are reset when one ends.
 */
#include <gtest/gtest.h>

#include "app/core/AppMain.h"
#include "app/core/DecoderWindowProc.h"
#include "common/platform/HeadlessPlatform.h"
#include "decoder/DecoderScreen.h"
#include "decoder/DecoderSink.h"
#include "line/DialState.h"
#include "pages/ClipHooks.h"

namespace kvd {
namespace {

std::string g_cursorCalls;

struct DecoderWindowFixture : ::testing::Test {
    HeadlessPlatform plat;
    void SetUp() override
    {
        SetPlatform(&plat);
        plat.RegisterTarget(TGT_DECODER, DecoderWindowProc);
        plat.Send(TGT_DECODER, WM_CREATE, 0, 0);
        // Creation is over before the log is emptied and the cursor hooks go in, so a test starts
        // from an empty string.
        g_cursorCalls.clear();
        ResetDecoderSink();
        SetDecoderDrawing({.showCursor = [] { g_cursorCalls += 'S'; }, .hideCursor = [] { g_cursorCalls += 'H'; }});
    }
    void TearDown() override
    {
        ResetDecoderSink();
        SetPlatform(nullptr);
    }
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i) plat.Send(TGT_DECODER, WM_TIMER, kDecoderPollTimer, 0);
    }
    // WM_SIZE carries the width in the low 16 bits and the height above them: 640 by 300 travels
    // as 640 | (300 << 16).
    void Size(int w, int h) { plat.Send(TGT_DECODER, WM_SIZE, 0, w | (h << 16)); }
    std::vector<HeadlessPlatform::PaintCall> Pictures()
    {
        std::vector<HeadlessPlatform::PaintCall> pictures;
        for (const auto& p : plat.paints)
            if (p.what == "picture") pictures.push_back(p);
        return pictures;
    }
};

TEST_F(DecoderWindowFixture, CursorImageChangesEveryFifthTickWhileShown)
{
    // Ten ticks are two full turns of five, so the count after the cursor appears comes out the
    // same whether or not hidden ticks are counted.
    Ticks(10);
    EXPECT_EQ(g_cursorCalls, "") << "no cursor, no blinking";
    Screen().cursorShown = 1;
    Ticks(4);
    EXPECT_EQ(g_cursorCalls, "");
    Ticks(1);
    EXPECT_EQ(g_cursorCalls, "S");
    Ticks(5);
    EXPECT_EQ(g_cursorCalls, "SH");
    Ticks(5);
    EXPECT_EQ(g_cursorCalls, "SHS");
    // Five ticks in each mode give one change each: H in mode 1, then S in mode 2.
    for (int mode : {1, 2}) {
        App().loopMode = mode;
        Ticks(5);
    }
    EXPECT_EQ(g_cursorCalls, "SHSHS") << "the other loop modes blink too";
    App().loopMode = 0;
}

TEST_F(DecoderWindowFixture, LogoIsCentredInAWindowThatHoldsItElseInTheClient)
{
    // The expected place fits a picture of 480 by 240: (640 - 480) / 2 = 80 and (300 - 240) / 2 =
    // 30.
    Size(640, 300);
    plat.Send(TGT_DECODER, WM_PAINT, 0, 0);
    ASSERT_EQ(Pictures().size(), 1u);
    EXPECT_EQ(Pictures()[0].text, "210");
    EXPECT_EQ(Pictures()[0].x, 80);
    EXPECT_EQ(Pictures()[0].y, 30);

    plat.paints.clear();
    // A window 480 wide would leave a margin of 0, so it paints no logo and the client is asked
    // instead: (700 - 480) / 2 = 110, (500 - 240) / 2 = 130.
    Size(480, 250);
    plat.Send(TGT_DECODER, WM_PAINT, 0, 0);
    EXPECT_TRUE(Pictures().empty());
    int x = 0, y = 0;
    EXPECT_TRUE(LogoInClient(700, 500, x, y));
    EXPECT_EQ(x, 110);
    EXPECT_EQ(y, 130);
    EXPECT_FALSE(LogoInClient(500, 300, x, y)) << "x 10 is not enough room";

    LogoOff();
    Size(640, 300);
    plat.Send(TGT_DECODER, WM_PAINT, 0, 0);
    EXPECT_TRUE(Pictures().empty()) << "once off, the logo never comes back";
    EXPECT_FALSE(LogoInClient(700, 500, x, y));
}

TEST_F(DecoderWindowFixture, DialTimeoutStopsItsTimerAndAsksForARedial)
{
    // The timer is started by hand and its tick sent directly, so the test never waits out the 60
    // seconds.
    plat.StartTimer(TGT_DECODER, kDialTimeoutTimer, 60000);
    plat.Send(TGT_DECODER, WM_TIMER, kDialTimeoutTimer, 0);
    EXPECT_FALSE(plat.TimerRunning(TGT_DECODER, kDialTimeoutTimer));
    ASSERT_EQ(plat.queue_.size(), 1u);
    EXPECT_EQ(plat.queue_[0].msg, WM_USER + 256);
    EXPECT_EQ(plat.queue_[0].p1, 9);
}

std::string g_clipCalls;

TEST_F(DecoderWindowFixture, MouseMarksTheClipRegionOnlyWhileMarking)
{
    // The hook lambdas capture nothing, so the state they share must be static.
    static bool marking = false;
    ClipHooks hooks{};
    hooks.start = [](int x, int y, bool fill) {
        marking = true;
        g_clipCalls += "S" + std::to_string(x) + "," + std::to_string(y) + (fill ? "f" : "");
    };
    hooks.drag = [](int x, int y) { g_clipCalls += " D" + std::to_string(x) + "," + std::to_string(y); };
    hooks.end = [] {
        marking = false;
        g_clipCalls += " E";
    };
    hooks.marking = [] { return marking; };
    SetClipHooks(hooks);
    plat.Send(TGT_DECODER, WM_MOUSEMOVE, MousePos(5, 5), 0);
    plat.Send(TGT_DECODER, WM_BUTTON1UP, MousePos(5, 5), 0);
    EXPECT_EQ(g_clipCalls, "") << "no region is being marked";
    // The last move, to 50,60, comes after the end hook has cleared the flag, so it leaves no
    // second D in the log.
    plat.Send(TGT_DECODER, WM_BUTTON1DOWN, MousePos(10, 20), 0);
    plat.Send(TGT_DECODER, WM_MOUSEMOVE, MousePos(30, 40), 0);
    plat.Send(TGT_DECODER, WM_BUTTON1UP, MousePos(30, 40), 0);
    plat.Send(TGT_DECODER, WM_MOUSEMOVE, MousePos(50, 60), 0);
    EXPECT_EQ(g_clipCalls, "S10,20f D30,40 E");
    EXPECT_EQ(plat.activeFrame, TGT_MAIN_FRAME);
    SetClipHooks(ClipHooks{});
}

}  // namespace
}  // namespace kvd
