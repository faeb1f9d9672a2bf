/*
 * Plays a user in the display dialog and checks what the boxes show, which hooks run and what
 * reaches the settings file. Run queues a script, opens the dialog through ConfigureDisplay and
 * returns its result, 1 for OK and 0 for Cancel. The windows created beforehand decide how the
 * boxes for the bars and the keypad open, while DisplayCfg decides the colour and font boxes. Most
 * choices wait for OK, but the font table switches at once.
 */
#include <gtest/gtest.h>

#include <map>

#include "resources/DialogTemplate.h"
#include "settings/DisplayDialog.h"
#include "tests/display/DisplayFixture.h"

namespace kvd {
namespace {

class DisplayDialogTest : public DisplayFixture {
protected:
    // Width 0 also gives height 0, the state in which the dialog takes a bar or the keypad as not
    // shown.
    void Window(int target, int w) { plat.CreateWindow({target, TGT_NONE, "", "", 0, 0, w, w ? 20 : 0}); }
    // Runs the dialog with the user's actions; what the boxes showed at opening lands in opened.
    int Run(std::function<void(HeadlessDialog&)> user)
    {
        // The script has to be queued before ConfigureDisplay, which runs it. The box values are
        // copied before the user acts, and dismissed is read afterwards, so it tells whether the
        // actions closed the dialog.
        plat.dialogScripts[kDisplayDialogId].push_back([this, user](HeadlessDialog& d) {
            for (int id : {101, 103, 104, 105, 106, 107}) opened[id] = d.ControlValue(id);
            user(d);
            dismissed = d.dismissed;
        });
        return ConfigureDisplay();
    }
    // The user clicks a check box.
    static void Click(HeadlessDialog& d, int id)
    {
        // Setting the value alone does not tell the dialog anything; Change reports the click,
        // which the paired font boxes need in order to react.
        d.SetControlValue(id, !d.ControlValue(id));
        d.Change(id, d.ControlValue(id));
    }

    std::map<int, int> opened;
    bool dismissed = false;
};

TEST_F(DisplayDialogTest, TheTemplateHoldsEveryControl)
{
    const DialogTemplate* t = FindDialogTemplate(kDisplayDialogId);
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->title, "Anzeige konfigurieren...");
    std::map<int, std::string> texts;
    // Texts are gathered by id, so the order in the template does not matter, and a control that
    // is absent yields an empty text and fails below.
    for (size_t i = 0; i < t->controlCount; ++i) texts[t->controls[i].id] = t->controls[i].text;
    EXPECT_EQ(texts[101], "Te~xt-Farbanpassung ein.");
    EXPECT_EQ(texts[105], "~Tastenblock");
    EXPECT_EQ(texts[106], "I~BM Font");
    EXPECT_EQ(texts[107], "~DIN Font");
    EXPECT_EQ(texts[9999], "~Hilfe");
}

TEST_F(DisplayDialogTest, OpeningShowsWhatIsInForce)
{
    // The second case reverses each value of the first, so a box that is stuck in one state fails
    // in one of them.
    const struct {
        int statusWidth, speedbarWidth, keypadWidth;
        int16_t option, table;
        std::map<int, int> boxes;
    } cases[] = {
        {640, 1, 0, COLOUR_TABLE_PURE, 1, {{101, 0}, {103, 1}, {104, 1}, {105, 0}, {106, 0}, {107, 1}}},
        {0, 0, 88, COLOUR_TABLE_DITHERED, 0, {{101, 1}, {103, 0}, {104, 0}, {105, 1}, {106, 1}, {107, 0}}},
    };
    for (const auto& c : cases) {
        for (int t : {TGT_STATUS, TGT_SPEEDBAR, TGT_KEYPAD}) plat.DestroyWindow(t);
        Window(TGT_STATUS, c.statusWidth);
        Window(TGT_SPEEDBAR, c.speedbarWidth);
        Window(TGT_KEYPAD, c.keypadWidth);
        DisplayCfg().colourTableOption = c.option;
        DisplayCfg().ansiCharTable = c.table;
        // Leaves with Cancel, so no hook or save from one case disturbs the next.
        Run([](HeadlessDialog& d) { d.Press(2); });
        EXPECT_EQ(opened, c.boxes);
    }
}

TEST_F(DisplayDialogTest, OkAppliesInOrderAndSavesAllButKeypadAndTable)
{
    Window(TGT_STATUS, 640);
    Window(TGT_SPEEDBAR, 1);
    Window(TGT_KEYPAD, 88);
    DisplayCfg().colourTableOption = COLOUR_TABLE_PURE;
    // Box 104 opens checked and 101 unchecked, so the two clicks hide the status line and turn the
    // colour adjustment on.
    EXPECT_EQ(Run([](HeadlessDialog& d) {
                  Click(d, 104);
                  Click(d, 101);
                  d.Press(1);
              }),
              1);
    // The icon bar and keypad hooks run although their boxes were not touched. The layout follows
    // once all three are settled, and the adjustment comes after it, unlike at start-up.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"hideStatusLine", "showIconBar", "showKeypad", "relayout", "adjustmentOn"}));
    EXPECT_FALSE(StatusLineShown());
    EXPECT_TRUE(IconBarShown());
    EXPECT_EQ(DisplayCfg().colourTableOption, COLOUR_TABLE_DITHERED);
    const std::string file = Flushed();
    EXPECT_NE(file.find("Statuszeile=0"), std::string::npos) << file;
    EXPECT_NE(file.find("Ikonenleiste=1"), std::string::npos) << file;
    EXPECT_NE(file.find("Dithering=1"), std::string::npos) << file;
    // The keypad and the font table last only for the session and must leave no key in the file.
    EXPECT_EQ(file.find("Tasten"), std::string::npos) << file;
    EXPECT_EQ(file.find("Font"), std::string::npos) << file;
}

TEST_F(DisplayDialogTest, OkWithTheKeypadUncheckedHidesItAndTheIconBar)
{
    Window(TGT_STATUS, 640);
    Window(TGT_SPEEDBAR, 1);
    Window(TGT_KEYPAD, 88);
    Run([](HeadlessDialog& d) {
        Click(d, 105);
        Click(d, 103);
        d.Press(1);
    });
    // The adjustment is on without a click on 101, since this test keeps the colour option that
    // the fixture's DisplayConfig{} gives.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"hideIconBar", "hideKeypad", "relayout", "adjustmentOn"}));
    EXPECT_TRUE(StatusLineShown());
    EXPECT_FALSE(IconBarShown());
    EXPECT_NE(Flushed().find("Ikonenleiste=0"), std::string::npos);
}

TEST_F(DisplayDialogTest, TheFontBoxesActAsAPairAndSwitchAtOnceEvenOnCancel)
{
    Spit(ini, "[Anzeige]\nStatuszeile=1\n");
    // Checking 106 clears 107 and the other way round. The last click unchecks 107, which checks
    // 106 again, so one of the two stays on; the tables selected are therefore 0, 1, 0.
    EXPECT_EQ(Run([](HeadlessDialog& d) {
                  Click(d, 106);
                  EXPECT_EQ(d.ControlValue(106), 1);
                  EXPECT_EQ(d.ControlValue(107), 0);
                  Click(d, 107);
                  EXPECT_EQ(d.ControlValue(106), 0);
                  Click(d, 107);
                  EXPECT_EQ(d.ControlValue(106), 1);
                  d.Press(2);
              }),
              0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"ansiTable0", "ansiTable1", "ansiTable0"}));
    // Cancel does not bring the earlier table back, yet the file below stays as it was written.
    EXPECT_EQ(DisplayCfg().ansiCharTable, 0);
    EXPECT_EQ(plat.traces.front(), "IBM_FONT:(1) Flag: (0)");
    EXPECT_EQ(plat.traces.back(), "DIN_FONT:(0) Flag: (0)");
    EXPECT_EQ(Flushed(), "[Anzeige]\nStatuszeile=1\n");
}

TEST_F(DisplayDialogTest, HelpShowsItsPanelAndKeepsTheDialogOpen)
{
    Run([](HeadlessDialog& d) { d.Press(9999); });
    EXPECT_EQ(plat.helpPanels, std::vector<int>{4000});
    EXPECT_FALSE(dismissed);
    EXPECT_TRUE(g_calls.empty());
}

}  // namespace
}  // namespace kvd
