// The session browser's steps on the headless platform: a search made while
// the file is still read takes in the pages read after it, and a file that is
// no protocol of this system opens no browser.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/core/SessionBrowser.h"
#include "common/platform/HeadlessPlatform.h"
#include "decoder/CeptParser.h"
#include "decoder/Decoder.h"
#include "decoder/DecoderScreen.h"
#include "pages/ProtocolFile.h"

namespace kvd {
namespace {

constexpr int kPages = 100;

// Each look at the clock finds it a millisecond on, so that a step of the
// index ends after a few pages, as a long file's steps do.
struct TickingPlatform : HeadlessPlatform {
    int64_t MonotonicMs() const override { return ++ticks; }
    mutable int64_t ticks = 0;
};

struct SessionBrowserSteps : ::testing::Test {
    TickingPlatform plat;
    std::string dir = (std::filesystem::temp_directory_path() / ("kvd-browser-" + std::to_string(getpid()))).string();

    void SetUp() override
    {
        SetPlatform(&plat);
        std::filesystem::create_directories(dir);
        InitDecoder();
    }
    void TearDown() override
    {
        CloseBrowser();
        SetPlatform(nullptr);
        std::filesystem::remove_all(dir);
    }
    // Pages that clear the screen, say their number and end; two of them name the zebra.
    std::string Protocol()
    {
        const std::string path = dir + "/tiere.PRO";
        EXPECT_TRUE(CreateProtocolFile(path));
        for (int k = 0; k < kPages; ++k) {
            const std::string page =
                "\x0c"
                "Seite " +
                std::to_string(k + 1) + (k == 5 || k == 90 ? " Zebra" : "") + "\x1a";
            AppendProtocolRecord(path, FRAME_OUTSIDE, reinterpret_cast<const uint8_t*>(page.data()),
                                 uint16_t(page.size()));
        }
        return path;
    }
    HeadlessDialog& Dialog() { return *plat.modeless.begin()->second; }
    void RunStep()
    {
        plat.Advance(10);
        while (plat.DispatchOne()) {}
    }
};

TEST_F(SessionBrowserSteps, ASearchWhileTheFileIsReadTakesInThePagesReadLater)
{
    ASSERT_TRUE(BrowseProtocol(Protocol()));
    ASSERT_EQ(plat.modelessOpened, std::vector<int>{320});
    RunStep();
    HeadlessDialog& d = Dialog();
    const int listed = d.ListCount(BROWSER_PAGES);
    ASSERT_GT(listed, 5);
    ASSERT_LT(listed, 90) << "the first step reads only part of the file";
    EXPECT_EQ(d.ControlText(BROWSER_STATE), "Protokoll wird gelesen... " + std::to_string(listed) + " Seiten");

    d.SetControlText(BROWSER_WORD, "ZEBRA");
    d.Press(BROWSER_SEARCH);
    EXPECT_EQ(d.ControlText(BROWSER_STATE), "Treffer 1 von 1: Seite 6.");
    EXPECT_EQ(d.ListSelected(BROWSER_PAGES), 5);
    for (int turn = 0; turn < 100 && plat.TimerRunning(TGT_BROWSER, 1); ++turn) RunStep();
    EXPECT_FALSE(plat.TimerRunning(TGT_BROWSER, 1)) << "the steps end with the file";
    EXPECT_EQ(d.ListCount(BROWSER_PAGES), kPages);
    d.Press(BROWSER_NEXT);
    EXPECT_EQ(d.ControlText(BROWSER_STATE), "Treffer 2 von 2: Seite 91.");
    EXPECT_EQ(d.ListSelected(BROWSER_PAGES), 90);
    EXPECT_FALSE(d.dismissed) << "the buttons leave the window open";

    // Another protocol takes the place of the first; the old window is heard no more.
    ASSERT_TRUE(BrowseProtocol(Protocol()));
    EXPECT_EQ(plat.modeless.size(), 1u);
    EXPECT_EQ(plat.closedModeless.size(), 1u);
    HeadlessDialog& again = Dialog();
    RunStep();
    d.Change(BROWSER_PAGES, 3);
    EXPECT_EQ(again.ListSelected(BROWSER_PAGES), -1);
    again.Close();
    EXPECT_FALSE(BrowserOpen());
    EXPECT_FALSE(plat.TimerRunning(TGT_BROWSER, 1));
}

TEST_F(SessionBrowserSteps, AnOldProtocolOrAMissingFileOpensNoBrowser)
{
    const std::string old = dir + "/alt.PRO";
    std::ofstream(old, std::ios::binary) << std::string(64, '\0');
    EXPECT_FALSE(BrowseProtocol(old));
    EXPECT_FALSE(BrowseProtocol(dir + "/fehlt.PRO"));
    EXPECT_TRUE(plat.modelessOpened.empty());
    EXPECT_FALSE(BrowserOpen());
}

}  // namespace
}  // namespace kvd
