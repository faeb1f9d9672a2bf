/*
 * Checks the dial submenu, the choice of a default access and the access notebook without a
 * screen. The headless platform records menus, message boxes, help panels and dialogs, and plays
 * the user through scripts filed under the dialog's id. A script must therefore be queued before
 * the call that opens its dialog. The access list and the system settings are shared by the whole
 * process: the fixture refills the list, while the tests set the default access themselves.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "app/core/AccessMenu.h"
#include "app/core/AccessNotebook.h"
#include "common/platform/HeadlessPlatform.h"
#include "resources/CommandIds.h"
#include "settings/SystemSettings.h"
#include "settings/Zugaenge.h"

namespace kvd {
namespace {

// "Datex-J" appears twice, at positions 1 and 3, so that lookups by name have to show which of the
// two they take.
struct AccessMenuFixture : ::testing::Test {
    HeadlessPlatform plat;
    void SetUp() override
    {
        SetPlatform(&plat);
        Zugaenge().clear();
        for (const char* name : {"Gast", "Datex-J", "Büro", "Datex-J"}) {
            ZugangRecord z{};
            // The record is zero-filled and the last byte is never copied to, so even a name that
            // is too long stays terminated.
            std::strncpy(z.name, name, sizeof z.name - 1);
            Zugaenge().push_back(z);
        }
    }
    // The platform is a member of the fixture; the global pointer must not outlive it.
    void TearDown() override { SetPlatform(nullptr); }
};

TEST_F(AccessMenuFixture, SubmenuHoldsEveryAccessInListOrder)
{
    BuildAccessMenu();
    EXPECT_EQ(plat.dialMenu, (std::vector<std::string>{"Gast", "Datex-J", "Büro", "Datex-J"}));
    EXPECT_EQ(FindAccessItem("Datex-J"), CMD_DIAL_FIRST + 1);
    EXPECT_EQ(FindAccessItem("datex-j"), CMD_DIAL_FIRST) << "names match exactly";
    // An unknown name gives the same id as the first access, so the result alone does not tell a
    // miss from "Gast".
    EXPECT_EQ(FindAccessItem("Nirgends"), CMD_DIAL_FIRST);
}

// On opening, a name that is empty or differs in case selects entry 0, and a duplicate name
// selects its first entry, 1. Cancelling returns 0 and leaves the default as it was, even if it
// names no access.
TEST_F(AccessMenuFixture, DefaultAccessDialogSelectsTheCurrentOneAndOkTakesTheChoice)
{
    struct Case {
        const char* current;
        int selectedAtOpen;
    } cases[] = {{"Büro", 2}, {"", 0}, {"büro", 0}, {"Datex-J", 1}};
    for (const Case& c : cases) {
        Sys().defaultZugang = c.current;
        // No case expects -2, so a script that never ran is noticed.
        int seen = -2;
        plat.dialogScripts[kDlgDefaultAccess].push_back([&](HeadlessDialog& d) {
            seen = d.ListSelected(102);
            d.Press(2);  // ~Abbruch
        });
        EXPECT_EQ(ChooseDefaultAccess(), 0);
        EXPECT_EQ(seen, c.selectedAtOpen) << c.current;
        EXPECT_EQ(Sys().defaultZugang, c.current);
    }
    plat.dialogScripts[kDlgDefaultAccess].push_back([](HeadlessDialog& d) {
        d.ListSelect(102, 2);
        d.Press(9999);  // ~Hilfe keeps the dialog open
        d.Press(1);
    });
    EXPECT_EQ(ChooseDefaultAccess(), 1);
    EXPECT_EQ(Sys().defaultZugang, "Büro");
    // The scripts above pressed help once, so one panel is expected.
    EXPECT_EQ(plat.helpPanels, (std::vector<int>{3100}));
}

TEST_F(AccessMenuFixture, F3WithoutAUsableAccessOpensTheNotebookAndSaysWhatIsMissing)
{
    // A copy, because the list itself is cleared next and is needed again for the second half.
    const std::vector<ZugangRecord> accesses = Zugaenge();
    Zugaenge().clear();
    Sys().defaultZugang.clear();
    DialDefaultAccess();
    EXPECT_EQ(plat.dialogsRun.size(), 1u) << "the access notebook, to set one up";
    ASSERT_EQ(plat.messageBoxes.size(), 1u) << "none was set up there";
    EXPECT_NE(plat.messageBoxes[0].text.find("noch kein Zugang eingerichtet"), std::string::npos);

    // A default that is gone: leaving the notebook makes the access shown there the default.
    Zugaenge() = accesses;
    // "Weg" is not in the list, so the notebook opens again and shows the first access, "Gast".
    // The counts below run on from the first half: a second dialog, but still one message box.
    Sys().defaultZugang = "Weg";
    DialDefaultAccess();
    EXPECT_EQ(plat.dialogsRun.size(), 2u);
    EXPECT_EQ(Sys().defaultZugang, "Gast");
    EXPECT_EQ(plat.messageBoxes.size(), 1u) << "nothing is missing any more";
}

}  // namespace
}  // namespace kvd

namespace kvd {
namespace {

// With no access at all the notebook opens for a first one; the buttons that
// work on the shown access do nothing until there is one.
TEST_F(AccessMenuFixture, TheNotebookWithoutAnyAccessOnlyMakesANewOne)
{
    Zugaenge().clear();
    plat.dialogScripts[kDlgAccessNotebook].push_back([](HeadlessDialog& nb) {
        nb.Change(NB_TEILNEHMER);
        // None of these may act or fail while the list is empty.
        for (int id : {NB_RENAME, NB_DELETE, NB_MODEM_LIST, NB_UART, NB_FILE_NAME}) nb.Press(id);
        nb.Press(NB_NEW);
        nb.Close();
    });
    // Queued second but in time: the notebook's script, which presses the button for a new access,
    // does not run until the notebook is opened below.
    plat.dialogScripts[kDlgNewAccess].push_back([](HeadlessDialog& d) {
        d.SetControlText(NEWACC_NAME, "Erster");
        d.Press(1);
    });
    OpenAccessNotebook();
    ASSERT_EQ(Zugaenge().size(), 1u);
    EXPECT_EQ(FieldText(Zugaenge()[0].name), "Erster");
    // The submenu has been rebuilt with the new access, without a call to BuildAccessMenu here.
    EXPECT_EQ(plat.dialMenu, (std::vector<std::string>{"Erster"}));
    EXPECT_FALSE(AccessNotebookOpen());
}

}  // namespace
}  // namespace kvd
