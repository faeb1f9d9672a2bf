/*
 * Runs the slide show from picture search to timer stop on the headless platform. Pictures are
 * saved into the test's own GRAF and SEITEN directories, a script queued for dialog 104 chooses
 * and starts them, and the test then moves the platform's clock. Timer messages reach
 * SlideShowStep through a main-client target that the fixture registers, so time has to be
 * advanced and messages dispatched before a picture changes. What is on show is read back from the
 * first screen cell, the rest from TheSlideShow, the menu item and the stored time.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "common/profile/ProfileFile.h"
#include "decoder/DecoderScreen.h"
#include "decoder/render/DecoderPicture.h"
#include "decoder/render/PageRenderer.h"
#include "pages/SlideShow.h"
#include "pages/SlideShowDialog.h"
#include "settings/SystemSettings.h"
#include "tests/directory/DirectoryFixture.h"

namespace kvd {

namespace {

struct SlideShowTest : DirectoryTest {
    void SetUp() override
    {
        DirectoryTest::SetUp();
        Sys().fileMasks[MASK_SEITE] = dir + "SEITEN/*.DEC";
        std::filesystem::create_directories(dir + "GRAF");
        std::filesystem::create_directories(dir + "SEITEN");
        // Stands in for the main window: without this target the timer messages would have no
        // handler here and the show would never step.
        plat.RegisterTarget(TGT_MAIN_CLIENT, [](const Message& m) -> intptr_t {
            if (m.msg == WM_TIMER && m.p1 == kSlideShowTimer) SlideShowStep();
            return 0;
        });
    }
    void TearDown() override
    {
        // The show outlives a single test, so it is stopped while the platform that holds its
        // timer is still in place.
        StopSlideShow();
        DirectoryTest::TearDown();
    }
    // A picture told apart from the others by its first cell.
    void SavePicture(const std::string& path, uint32_t mark)
    {
        CellAt(0, 0).w1 = mark;
        ASSERT_EQ(DEC_SaveDecScreen(path), 1);
    }
    // The first cell of a picture as loading and drawing leave it.
    uint32_t ShownMark(const std::string& path)
    {
        // The value to expect is measured by a real load and redraw, because w1 also carries flag
        // bits and need not equal the mark that was saved.
        EXPECT_EQ(DEC_LoadDecScreen(path), 1);
        RedrawRows(0, LastRow());
        return CellAt(0, 0).w1;
    }
    void Tick(int ms)
    {
        // Advancing the clock only makes messages due; the loop then hands them out until none is
        // left.
        plat.Advance(ms);
        while (plat.DispatchOne()) {}
    }
    std::string SlideTimeStored() { return ProfileReadText("Optionen", "Zeit_Diashow", "", 10, Sys().iniFile); }
};

void ChooseAllAndStart(HeadlessDialog& d, const std::string& seconds)
{
    d.Press(SLIDEDLG_ADD_ALL);
    d.SetControlText(SLIDEDLG_SECONDS, seconds);
    d.Press(SLIDEDLG_START);
}

}  // namespace

TEST_F(SlideShowTest, NoPicturesAnywhereIsMessage90)
{
    SlideShowCommand();
    EXPECT_EQ(Hooked().messages, std::vector<int>{90});
    EXPECT_TRUE(plat.dialogsRun.empty());
}

TEST_F(SlideShowTest, PicturesComeFromThePageMaskElseFromGraf)
{
    // SEITEN exists but is empty at this point, so the search falls back to GRAF, and the returned
    // mask tells which directory was used.
    SavePicture(dir + "GRAF/X.DEC", 1);
    std::vector<std::string> names;
    std::string mask;
    ASSERT_TRUE(ListSlidePictures(names, mask));
    EXPECT_EQ(names, std::vector<std::string>{"X.DEC"});
    EXPECT_EQ(mask, dir + "GRAF/*.DEC");

    // One match in SEITEN is enough to leave GRAF out: X.DEC is still there but is no longer
    // listed, and the old contents of names are replaced. The lower-case a.dec also matches *.DEC.
    SavePicture(dir + "SEITEN/a.dec", 2);
    ASSERT_TRUE(ListSlidePictures(names, mask));
    EXPECT_EQ(names, std::vector<std::string>{"a.dec"});
    EXPECT_EQ(mask, dir + "SEITEN/*.DEC");
}

TEST_F(SlideShowTest, TheShowCyclesItsPicturesEveryPeriod)
{
    SavePicture(dir + "SEITEN/A.DEC", 0xA);
    SavePicture(dir + "SEITEN/b.dec", 0xB);  // listed as "B", loaded by its own spelling
    const uint32_t a = ShownMark(dir + "SEITEN/A.DEC");
    const uint32_t b = ShownMark(dir + "SEITEN/b.dec");
    ASSERT_NE(a, b);
    // Clears the cell that ShownMark left filled, so that a picture shown too early can be
    // noticed.
    CellAt(0, 0).w1 = 0;
    plat.dialogScripts[104].push_back([](HeadlessDialog& d) {
        EXPECT_EQ(d.ControlText(SLIDEDLG_START), "Start!");
        EXPECT_EQ(d.ControlText(SLIDEDLG_COUNT), "2");
        // Shown in the order chosen: B first, then A.
        for (const std::string name : {"B", "A"}) {
            // The entry is looked up by its text, so the test does not depend on the order of the
            // list.
            for (int i = 0; i < d.ListCount(SLIDEDLG_CHOICE); ++i)
                if (d.ListItemText(SLIDEDLG_CHOICE, i) == name) d.ListSelect(SLIDEDLG_CHOICE, i);
            d.Press(SLIDEDLG_ADD);
            d.Press(SLIDEDLG_ADD);  // a name is listed once
        }
        d.SetControlText(SLIDEDLG_SECONDS, "3");
        d.Press(SLIDEDLG_START);
    });
    SlideShowCommand();
    ASSERT_TRUE(TheSlideShow().running);
    EXPECT_EQ(TheSlideShow().files, (std::vector<std::string>{"b.dec", "A.DEC"}));
    EXPECT_TRUE(plat.menu[kSlideShowMenuItem].checked);

    Tick(2999);
    EXPECT_EQ(+CellAt(0, 0).w1, 0u);  // the first picture comes after the first period
    std::vector<uint32_t> seen;
    for (int i = 0; i < 4; ++i) {
        // The first step adds the 1 ms missing from 2999, so the pictures fall at 3000, 6000, 9000
        // and 12000 ms; four steps over two files prove that the show wraps round.
        Tick(i == 0 ? 1 : 3000);
        seen.push_back(+CellAt(0, 0).w1);
    }
    EXPECT_EQ(seen, (std::vector<uint32_t>{b, a, b, a}));
    EXPECT_EQ(SlideTimeStored(), "3");

    // While a show runs, the same button reads "Stop!" and ends it.
    plat.dialogScripts[104].push_back([](HeadlessDialog& d) {
        EXPECT_EQ(d.ControlText(SLIDEDLG_START), "Stop!");
        EXPECT_EQ(d.ListCount(SLIDEDLG_SHOWN), 2);
        d.Press(SLIDEDLG_START);
    });
    SlideShowCommand();
    EXPECT_FALSE(TheSlideShow().running);
    EXPECT_FALSE(plat.TimerRunning(TGT_MAIN_CLIENT, kSlideShowTimer));
    EXPECT_FALSE(plat.menu[kSlideShowMenuItem].checked);
}

TEST_F(SlideShowTest, SecondsBelowTwoOrNotANumberRunForOneSecond)
{
    SavePicture(dir + "SEITEN/A.DEC", 0xA);
    for (const char* field : {"", "x", "0"}) {
        // A show left running from the previous field would turn the start button into a stop
        // button.
        StopSlideShow();
        plat.dialogScripts[104].push_back([=](HeadlessDialog& d) { ChooseAllAndStart(d, field); });
        SlideShowCommand();
        EXPECT_EQ(TheSlideShow().seconds, 1) << field;
        EXPECT_EQ(SlideTimeStored(), "1") << field;
    }
}

TEST_F(SlideShowTest, StartingWithNothingChosenStartsNothing)
{
    SavePicture(dir + "SEITEN/A.DEC", 0xA);
    plat.dialogScripts[104].push_back([](HeadlessDialog& d) { d.Press(SLIDEDLG_START); });
    SlideShowCommand();
    EXPECT_FALSE(TheSlideShow().running);
    EXPECT_FALSE(plat.TimerRunning(TGT_MAIN_CLIENT, kSlideShowTimer));
}

TEST_F(SlideShowTest, TheSlideTimeIsKeptBetweenOneAnd98)
{
    struct Case {
        const char* stored;
        int read;
    };
    // 1 and 98 are the outermost values accepted; 0, 99 and text without a number read as 5.
    for (const Case& c : {Case{"0", 5}, Case{"99", 5}, Case{"1", 1}, Case{"98", 98}, Case{"abc", 5}}) {
        ProfileWriteString("Optionen", "Zeit_Diashow", c.stored, Sys().iniFile.c_str());
        EXPECT_EQ(ReadSlideTime(), c.read) << c.stored;
    }
    // The range is applied on writing as well, so 99 is stored as 5.
    WriteSlideTime(99);
    EXPECT_EQ(SlideTimeStored(), "5");
}

}  // namespace kvd
