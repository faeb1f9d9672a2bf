// Context passwords against the simulator: a provider page with its own
// password prompt gets its password set up with F8, sent on F8, and then sent
// at its page end without a key pressed.
#include <chrono>
#include <thread>

#include "app/core/AppStatus.h"
#include "app/core/ContextPasswordCommands.h"
#include "decoder/DecoderScreen.h"
#include "line/LineOpen.h"
#include "resources/CommandIds.h"

#include <QMessageBox>
#include "settings/ContextPasswords.h"
#include "settings/SystemSettings.h"
#include "settings/Zugaenge.h"
#include "tests/qt/DialogDriver.h"
#include "tests/qt/QtFixture.h"
#include "tests/simulator/SimHarness.h"

namespace kvd {
namespace {

using namespace test;

struct ContextPasswordTest : ShellFixture {
    void TearDown() override
    {
        // Goes first, as the timers of steps whose dialog never came would otherwise run on into
        // the next test.
        DropDialogSteps();
        ShellFixture::TearDown();
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(plat->Widget(TGT_MAIN_CLIENT), key, modifiers);
    }
    // Sends keypad minus, the digit, keypad plus. Qt's codes for the digit keys equal their
    // characters, so '8' can be cast straight to Qt::Key_8. The keypad modifier sets the two signs
    // apart from those of the main keys.
    void RequestPage(char digit)
    {
        Key(Qt::Key_Minus, Qt::KeypadModifier);
        Key(static_cast<Qt::Key>(digit));
        Key(Qt::Key_Plus, Qt::KeypadModifier);
    }
    static size_t Count(const std::string& text, const std::string& what)
    {
        size_t n = 0;
        // The search goes on one character behind each hit, so overlapping hits count as well:
        // "aa" is found twice in "aaa".
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
};

TEST_F(ContextPasswordTest, TheProviderPromptGetsItsPasswordByF8AndThenByItself)
{
    // The provider's password is "sesam" while the entry will hold "sesam#". The log is expected
    // to report 5 characters, so the # is not counted as part of it.
    SimProcess sim(TcpOptions({"--login", "0815:123456:0001:geheim", "--provider-password", "sesam"}));
    ASSERT_TRUE(sim.Ready());
    Zugaenge().assign(1, ZugangRecord{});
    ZugangRecord& a = Zugaenge()[0];
    MakeDefaultZugang(a);
    SetField(a.name, "Simulator");
    SetField(a.portName, "tcp:" + sim.Address());
    SetField(a.anschlussKennung, "0815#");
    SetField(a.teilnehmerNummer, "123456");
    SetField(a.mitbenutzerNummer, "0001");
    SetField(a.kennwort, "geheim");
    Sys().defaultZugang = "Simulator";
    // Entry 0 is already taken by "KeinPsw", which is why the entry made below is looked for at
    // index 1.
    ASSERT_EQ(FieldText(KontextPasswords()[0].name), "KeinPsw");

    frame->activateWindow();
    QTest::keyClick(frame, Qt::Key_F3);
    // Page 0 in the log means that the login is through; a page requested earlier would mix with
    // it.
    ASSERT_TRUE(RunUntil([&] { return sim.Log().find("page 0: ") != std::string::npos; })) << sim.Log();
    RequestPage('8');
    ASSERT_TRUE(RunUntil([&] { return sim.Log().find("page 8: ") != std::string::npos; })) << sim.Log();
    // The log only tells that the page was sent. The cursor at row 20, column 12 shows that it has
    // been decoded too, and that is the place F8 will store.
    ASSERT_TRUE(RunUntil([] { return CursorRow() == 20 && CursorColumn() == 12; }));

    // Nothing is due here yet: F8 offers to set a password up for this place.
    QTimer* watchdog = DialogWatchdog(30000);
    bool asked = false;
    WhenDialog("Neues Password festlegen...", [&asked](QDialog* d) {
        asked = true;
        Type(d, SETPSW_PASSWORD, "sesam#");
        Click(d, 1);
    });
    Key(Qt::Key_F8);
    // asked is set when the step begins, with the dialog still open, so the wait also needs the
    // dialog gone before the entry is read.
    ASSERT_TRUE(RunUntil([&] { return asked && !QApplication::activeModalWidget(); }));
    // Only the password was typed. Provider, page, row and column were taken from the screen, the
    // provider with its leading blank, and they tie the entry to this prompt.
    const KontextPsw& made = KontextPasswords()[1];
    EXPECT_EQ(FieldText(made.name), "PSW01");
    EXPECT_EQ(FieldText(made.provider), " Meine Bank");
    EXPECT_EQ(FieldText(made.page), "8a");
    EXPECT_EQ(made.row, 20);
    EXPECT_EQ(made.column, 12);
    EXPECT_EQ(made.autoSend, 0);
    EXPECT_EQ(sim.Log().find("provider password"), std::string::npos) << "set up, not sent";

    ASSERT_TRUE(RunUntil([&] { return frame->isActiveWindow(); }, 5000));
    // The same key at the same place now finds an entry that fits, so it sends the password
    // instead of offering to set one up.
    Key(Qt::Key_F8);
    ASSERT_TRUE(RunUntil([&] { return Count(sim.Log(), "provider password: 5 characters, accepted") == 1; }))
        << sim.Log();

    // Sent by itself at the page end once it may be.
    KontextPasswords()[1].autoSend = 1;
    RequestPage('8');
    ASSERT_TRUE(RunUntil([&] { return Count(sim.Log(), "provider password: 5 characters, accepted") == 2; }))
        << sim.Log();
    // The simulator logs the length and the verdict, so the password itself must not turn up in
    // its log.
    EXPECT_EQ(sim.Log().find("sesam"), std::string::npos);
    delete watchdog;

    QTest::keyClick(frame, Qt::Key_F4);
    EXPECT_TRUE(RunUntil([] { return AppStatus().connectionState == CONN_DISCONNECTED && !LineIsOpen(); }));
}

}  // namespace
}  // namespace kvd

namespace kvd {
namespace {

// The notebook as a user works it: a new entry from the default, its fields
// typed, renamed, another deleted; on closing the table is in its file.
TEST_F(ContextPasswordTest, TheNotebookMakesEditsRenamesAndDeletesEntries)
{
    // Together with entry 0 this makes two tabs. The new entry becomes the third, which leaves
    // "Alt" at tab 1 to be deleted.
    KontextPasswords()[1] = DefaultKontextPsw();
    SetField(KontextPasswords()[1].name, "Alt");
    QTimer* watchdog = DialogWatchdog(30000);
    bool shown = false;
    WhenDialog("Kontextsensitive Passwortverwaltung", [&shown](QDialog* nb) {
        shown = true;
        ASSERT_EQ(Control<QTabBar>(nb, CNB_TABS)->count(), 2);
        WhenDialog("Neues Passwort einrichten", [](QDialog* d) {
            Type(d, NEWPSW_NAME, "Bank");
            Click(d, 1);
        });
        Click(nb, CNB_NEW);
        ASSERT_EQ(Control<QTabBar>(nb, CNB_TABS)->count(), 3);
        EXPECT_EQ(Control<QTabBar>(nb, CNB_TABS)->currentIndex(), 2);
        // The new entry's tab is current, so everything typed up to the renaming goes into it.
        Type(nb, CNB_PASSWORD, "sesam#");
        // Turns over the default, which is off; the loaded entry must then hold 1.
        Toggle(nb, CNB_AUTO);
        TypeNumber(nb, CNB_ROW, 20);
        TypeNumber(nb, CNB_COLUMN, 12);
        Type(nb, CNB_PROVIDER, " Meine Bank");
        Type(nb, CNB_PAGE, "8a");
        WhenDialog("Passwortname Ändern", [](QDialog* d) {
            Type(d, RENPSW_NEW, "Konto");
            Click(d, 1);
        });
        Click(nb, CNB_RENAME);
        EXPECT_EQ(Control<QTabBar>(nb, CNB_TABS)->tabText(2), "Konto");
        ClickTab(nb, CNB_TABS, 1);
        WhenDialog("Passwort : Alt ", [](QDialog* d) {
            QTest::mouseClick(static_cast<QMessageBox*>(d)->button(QMessageBox::Yes), Qt::LeftButton);
        });
        Click(nb, CNB_DELETE);
        EXPECT_EQ(Control<QTabBar>(nb, CNB_TABS)->count(), 2);
        QTest::keyClick(nb, Qt::Key_Escape);
    });
    plat->Post(TGT_MAIN_FRAME, WM_COMMAND, CMD_PASSWORD_SETTINGS, 0);
    RunUntil([&] { return shown && !QApplication::activeModalWidget(); });
    delete watchdog;
    ASSERT_TRUE(shown);

    // Emptied first, so that what is checked below can only have come from the file.
    KontextPasswords().clear();
    ASSERT_EQ(LoadContextPasswords(), 64);
    // Deleting blanks an entry without moving the ones behind it: the tabs went from 3 to 2, yet
    // "Konto" is still at index 2 and index 1 is empty. A tab's number is therefore not always its
    // index in the table.
    const KontextPsw& e = KontextPasswords()[2];
    EXPECT_EQ(FieldText(KontextPasswords()[1].name), "") << "deleted";
    EXPECT_EQ(FieldText(e.name), "Konto");
    EXPECT_EQ(FieldText(e.password), "sesam#");
    EXPECT_EQ(e.autoSend, 1);
    EXPECT_EQ(e.row, 20);
    EXPECT_EQ(e.column, 12);
    EXPECT_EQ(FieldText(e.provider), " Meine Bank");
    EXPECT_EQ(FieldText(e.page), "8a");
}

}  // namespace
}  // namespace kvd
