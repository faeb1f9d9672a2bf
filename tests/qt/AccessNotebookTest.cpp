// The access notebook under Qt, used as a user would: a new access made from a
// template and filled on its four pages, renamed, another one deleted behind
// its change password, a modem taken from the list; then the access file, the
// dialing submenu and F3 against the simulator.
#include <QMessageBox>
#include <QStyle>
#include <QStyleOptionTab>
#include <chrono>
#include <thread>

#include "app/core/AccessMenu.h"
#include "app/core/AccessNotebook.h"
#include "app/core/AppStatus.h"
#include "common/profile/ProfileFile.h"
#include "line/LineOpen.h"
#include "resources/CommandIds.h"
#include "settings/AccessPassword.h"
#include "settings/AccessScrambler.h"
#include "settings/SystemSettings.h"
#include "settings/Zugaenge.h"
#include "tests/qt/DialogDriver.h"
#include "tests/qt/QtFixture.h"
#include "tests/simulator/SimHarness.h"

namespace kvd {
namespace {

using namespace test;

// Sets up two accesses in memory, opens the notebook, works it through timed steps and then checks
// the access list, the saved file or the simulator's log. A modal dialog runs its own event loop,
// so a step is registered with WhenDialog before the click or command that opens its dialog, and
// steps nest as the dialogs do. The outer step sets shown, and the test waits until that flag is
// set and the notebook has closed again. A DialogWatchdog ends the wait when a step fails half-way
// and leaves a dialog open.
struct AccessNotebookTest : ShellFixture {
    // A step whose dialog did not come lives on as a timer under qApp, which outlives the test.
    // Its lambda may refer to locals of the test such as shown, so it has to go before another
    // test runs an event loop.
    void TearDown() override
    {
        DropDialogSteps();
        ShellFixture::TearDown();
    }
    // Two accesses as an older installation left them, the second behind a change password.
    void TwoAccesses()
    {
        // Replaces the whole list. Index 0 keeps the default name "Gast" and index 1 is the
        // protected access; the helpers and tests below rely on these positions.
        Zugaenge().assign(2, ZugangRecord{});
        MakeDefaultZugang(Zugaenge()[0]);
        MakeDefaultZugang(Zugaenge()[1]);
        SetField(Zugaenge()[1].name, "Geschützt");
        SetField(Zugaenge()[1].changePassword, "sesam");
        ASSERT_TRUE(HashAccessPassword(Zugaenge()[1].changePassword));
        Sys().defaultZugang.clear();
        AccessNotebookShownLast() = 0;
        BuildAccessMenu();
    }
    // Running the stored bytes through ScrambleAccessData once more gives the plain records, so
    // fields can be checked by offset. A missing file gives an empty vector, which the size check
    // catches.
    std::vector<uint8_t> AccessFile()
    {
        std::ifstream in(Sys().programDir + "ALLZG.BIN", std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ScrambleAccessData(bytes.data(), bytes.size());
        return bytes;
    }
};

// The click on NB_NEW returns after the inner dialog has been answered, so the caller can count
// the tabs straight away. The new access goes to the end of the row and becomes current: after two
// accesses it has index 2.
void NewAccessFromTemplate(QDialog* nb)
{
    WhenDialog("Neuer Zugang...", [](QDialog* d) {
        Type(d, NEWACC_NAME, "Neu");
        ClickRow(d, NEWACC_TEMPLATE, 1);  // "Gast"
        Click(d, 1);
    });
    Click(nb, NB_NEW);
}

// Expects the first page to be showing, since the change password is typed before a page is
// turned. The values come back in the table of file offsets below, and the login fields in the
// simulator's --login option, so these places have to change together.
void FillPages(QDialog* nb, const std::string& port)
{
    Type(nb, NB_CHANGE_PASSWORD, "wechsel");
    ClickTab(nb, NB_PAGE_TABS, 1);
    Type(nb, NB_ANSCHLUSS, "0815#");
    Type(nb, NB_TEILNEHMER, "123456");
    Type(nb, NB_MITBENUTZER, "0001");
    Type(nb, NB_KENNWORT, "geheim");
    Type(nb, NB_FOLGEKOMMANDO, "*1#");
    ClickTab(nb, NB_PAGE_TABS, 2);
    WhenDialog("Modemliste...", [](QDialog* d) {
        ClickRow(d, MODEMS_LIST, 0);
        Click(d, 1);
    });
    Click(nb, NB_MODEM_LIST);
    // The test did not type this text: it shows that taking row 0 of the list filled the field.
    // The field holds a backslash, a 0 and a D as characters, not a control code.
    EXPECT_EQ(Control<QLineEdit>(nb, NB_HANGUP)->text(), "~~~+++~~~AT H\\0D");
    TypeNumber(nb, NB_PAUSE, 1);
    ClickTab(nb, NB_PAGE_TABS, 3);
    Type(Control<QComboBox>(nb, NB_PORT)->lineEdit(), QString::fromStdString(port));
    auto* baud = Control<QComboBox>(nb, NB_BAUD);
    baud->setFocus();
    QTest::keyClick(baud, Qt::Key_End);
    // Space flips the box, so the access must come here with DCD on for the stored byte to end up
    // 0.
    Toggle(nb, NB_DCD);  // a pseudo terminal has no carrier line
    TypeNumber(nb, NB_TIMEOUT, 30);
}

void Rename(QDialog* nb, const QString& name)
{
    ClickTab(nb, NB_PAGE_TABS, 0);
    WhenDialog("Zugangsname ändern...", [name](QDialog* d) {
        Type(d, RENACC_NEW, name);
        Click(d, 1);
    });
    Click(nb, NB_RENAME);
}

// Turning to the protected access asks for its change password first.
void DeleteProtected(QDialog* nb)
{
    WhenDialog("Änderungspasswort...", [](QDialog* d) {
        Type(d, CHGPW_ENTRY, "sesam");
        Click(d, 1);
    });
    // Index 1 is the protected access from TwoAccesses. The click returns once the password dialog
    // has been answered, so the delete button then applies to this access.
    ClickTab(nb, NB_ACCESS_TABS, 1);
    WhenDialog("Zugang : Geschützt ", [](QDialog* d) {
        QTest::mouseClick(static_cast<QMessageBox*>(d)->button(QMessageBox::Yes), Qt::LeftButton);
    });
    Click(nb, NB_DELETE);
}

// The room the style gives a tab's label, as the tab bar paints it.
QRect LabelRoom(const QTabBar* bar, int index)
{
    QStyleOptionTab option;
    option.initFrom(bar);
    option.shape = bar->shape();
    option.rect = bar->tabRect(index);
    option.text = bar->tabText(index);
    // A style may place the label of the selected tab differently, so the room is asked for in the
    // state the tab is painted in.
    if (index == bar->currentIndex()) option.state |= QStyle::State_Selected;
    return bar->style()->subElementRect(QStyle::SE_TabBarTabText, &option, bar);
}

TEST_F(AccessNotebookTest, EveryTabOfARowIsEquallyWideAndShowsItsWholeLabel)
{
    TwoAccesses();
    SetField(Zugaenge()[1].changePassword, "");
    SetField(Zugaenge()[1].name, "Ein langer Zugangsname");
    QTimer* watchdog = DialogWatchdog(60000);
    bool shown = false;
    WhenDialog("Parametereinstellungen", [&](QDialog* nb) {
        shown = true;
        QApplication::processEvents();
        const QTabBar* pages = Control<QTabBar>(nb, NB_PAGE_TABS);
        const QTabBar* accesses = Control<QTabBar>(nb, NB_ACCESS_TABS);
        const int pageWidth = pages->fontMetrics().horizontalAdvance(" Passwort ") + 10;
        const int accessWidth = accesses->fontMetrics().horizontalAdvance("Ein langer Zugangsname") +
                                accesses->fontMetrics().horizontalAdvance("00") + 10;
        // A failed ASSERT in a step leaves the lambda alone. Escape is then not pressed, and the
        // watchdog has to close the notebook.
        ASSERT_EQ(pages->count(), 4);
        ASSERT_EQ(accesses->count(), 2);
        for (const auto& [bar, least] : {std::pair{pages, pageWidth}, std::pair{accesses, accessWidth}}) {
            const int width = bar->tabRect(0).width();
            EXPECT_GE(width, least);
            for (int i = 0; i < bar->count(); ++i) {
                EXPECT_EQ(bar->tabRect(i).width(), width) << i;
                EXPECT_LE(bar->fontMetrics().horizontalAdvance(bar->tabText(i)), LabelRoom(bar, i).width())
                    << bar->tabText(i).toStdString() << " is clipped";
            }
        }
        QTest::keyClick(nb, Qt::Key_Escape);
    });
    plat->Post(TGT_MAIN_FRAME, WM_COMMAND, CMD_MODEM_SETTINGS, 0);
    // The notebook also counts as closed before the posted command has been handled; without shown
    // in the condition the wait would end at once.
    RunUntil([&] { return shown && !AccessNotebookOpen(); }, 60000);
    EXPECT_TRUE(shown);
    // The watchdog has no parent, and left alive it could fire into a later test.
    delete watchdog;
}

TEST_F(AccessNotebookTest, AnAccessSetUpInTheNotebookIsStoredAsTypedAndDialedWithF3)
{
    // This login has to match what FillPages types on the second page, so that "login accepted" in
    // the log proves that the stored values reached the line. The "#" of "0815#" is not part of
    // it.
    test::SimProcess sim(test::PtyOptions({"--login", "0815:123456:0001:geheim", "--refuse-wrong"}));
    ASSERT_TRUE(sim.Ready());
    TwoAccesses();
    QTimer* watchdog = DialogWatchdog(60000);
    bool shown = false;
    WhenDialog("Parametereinstellungen", [&](QDialog* nb) {
        shown = true;
        NewAccessFromTemplate(nb);
        ASSERT_EQ(Control<QTabBar>(nb, NB_ACCESS_TABS)->count(), 3);
        EXPECT_EQ(Control<QTabBar>(nb, NB_ACCESS_TABS)->currentIndex(), 2);
        FillPages(nb, sim.LinkFile());
        Rename(nb, "Simulator");
        EXPECT_EQ(Control<QTabBar>(nb, NB_ACCESS_TABS)->tabText(2), "Simulator");
        EXPECT_EQ(Control<QGroupBox>(nb, NB_USAGE_GROUP)->title(), "Nutzungspassword für Simulator");
        DeleteProtected(nb);
        ASSERT_EQ(Control<QTabBar>(nb, NB_ACCESS_TABS)->count(), 2);
        // Deleting index 1 has moved the new access from 2 to 1. It is selected before Escape
        // because the access current on closing is expected to become the default.
        ClickTab(nb, NB_ACCESS_TABS, 1);
        QTest::keyClick(nb, Qt::Key_Escape);
    });
    // No access is the default yet: the dial key opens the notebook.
    frame->activateWindow();
    QTest::keyClick(frame, Qt::Key_F3);
    RunUntil([&] { return shown && !AccessNotebookOpen(); }, 60000);
    delete watchdog;
    ASSERT_TRUE(shown);
    EXPECT_EQ(AppStatus().connectionState, CONN_DISCONNECTED);
    ASSERT_EQ(Zugaenge().size(), 2u);
    EXPECT_EQ(Sys().defaultZugang, "Simulator");
    EXPECT_NE(Item("Simulator"), nullptr) << "the dialing submenu shows the new name";
    EXPECT_EQ(Item("Geschützt"), nullptr);

    ASSERT_EQ(SaveZugaenge(), 1);
    const std::vector<uint8_t> file = AccessFile();
    // The file is a row of records of equal size without a header, so the second record, the new
    // access, starts at kZugangSize.
    ASSERT_EQ(file.size(), 2 * kZugangSize);
    const uint8_t* r = file.data() + kZugangSize;
    auto field = [r](size_t offset, size_t size) {
        return std::string(reinterpret_cast<const char*>(r + offset), size);
    };
    // Pads with zeros to the field's full size, so that leftovers behind the text fail too: "0001"
    // in 6 bytes is four digits and two zeros. The text must fit, because with a longer one size -
    // t.size() wraps round to a huge length.
    auto text = [](const std::string& t, size_t size) { return t + std::string(size - t.size(), '\0'); };
    // Offsets count from the start of the record. The login fields adjoin, 725 + 14 = 739, 739 +
    // 22 = 761 and 761 + 6 = 767, so a field that moves or changes its size fails here. The modem
    // commands from 1407 on were not typed by the test.
    const struct {
        size_t offset, size;
        std::string typed;
    } fields[] = {
        {270, 255, "Simulator"},
        {525, 100, ""},
        {725, 14, "0815#"},
        {739, 22, "123456"},
        {761, 6, "0001"},
        {767, 10, "geheim"},
        {777, 255, "*1#"},
        {1287, 20, "115200"},
        {1307, 100, sim.LinkFile()},
        {1407, 255, "AT Z\\0D~~~"},
        {1662, 255, "AT E0 V1 Q0 &C1 &D2\\0D"},
        {1917, 255, "AT DT 01910\\0D"},
        {2172, 255, "~~~+++~~~AT H\\0D"},
        {2427, 100, "CONNECT"},
        {14, 256, ""},
        {2527, 20, "8,N,1"},
        {2547, 20, "8,N,1"},
    };
    for (const auto& f : fields) EXPECT_EQ(field(f.offset, f.size), text(f.typed, f.size)) << "offset " << f.offset;
    // The hash text includes its salt, so the prefix is compared and not the whole field.
    EXPECT_TRUE(field(625, 100).starts_with("$argon2id$")) << "the change password is kept as a hash";
    EXPECT_EQ(r[2571], 0) << "DCD";
    EXPECT_EQ(r[2575], 30) << "time-out";
    EXPECT_EQ(r[2579], 1) << "CR";
    EXPECT_EQ(r[2581], 0) << "LF";
    EXPECT_EQ(r[2589], 1) << "command pause";

    // The main window is active again once the notebook has gone.
    ASSERT_TRUE(RunUntil([&] { return frame->isActiveWindow(); }, 5000));
    QTest::keyClick(frame, Qt::Key_F3);
    ASSERT_TRUE(RunUntil([&] { return sim.Log().find("login accepted") != std::string::npos; })) << sim.Log();
    // The stored command ends in \0D, yet the log closes the quote right after 01910, so the
    // escape did not go out as text.
    EXPECT_NE(sim.Log().find("modem: command \"AT DT 01910\""), std::string::npos) << sim.Log();
    QTest::keyClick(frame, Qt::Key_F4);
    EXPECT_TRUE(RunUntil([] { return AppStatus().connectionState == CONN_DISCONNECTED && !LineIsOpen(); }));
}

// A wrong change password closes the notebook on the spot; what was typed before stays.
TEST_F(AccessNotebookTest, AWrongChangePasswordClosesTheNotebookAndKeepsTheEdits)
{
    TwoAccesses();
    QTimer* watchdog = DialogWatchdog(30000);
    bool shown = false;
    WhenDialog("Parametereinstellungen", [&shown](QDialog* nb) {
        shown = true;
        ClickTab(nb, NB_PAGE_TABS, 1);
        // Nothing confirms this entry before the notebook closes; the check on teilnehmerNummer
        // shows that it reached the list all the same.
        Type(nb, NB_TEILNEHMER, "4711");
        WhenDialog("Änderungspasswort...", [](QDialog* d) {
            Type(d, CHGPW_ENTRY, "falsch");
            Click(d, 1);
        });
        // No Escape follows, because the refused password has to close the notebook by itself. A
        // notebook that stays open is left to the watchdog.
        ClickTab(nb, NB_ACCESS_TABS, 1);
    });
    plat->Post(TGT_MAIN_FRAME, WM_COMMAND, 1160, 0);
    RunUntil([&] { return shown && !AccessNotebookOpen(); }, 20000);
    delete watchdog;
    ASSERT_TRUE(shown);
    EXPECT_FALSE(AccessNotebookOpen());
    EXPECT_EQ(FieldText(Zugaenge()[0].teilnehmerNummer), "4711");
    EXPECT_EQ(Zugaenge().size(), 2u);
}

}  // namespace
}  // namespace kvd

namespace kvd {
namespace {

// A damaged modem list opens the notebook all the same; its modem button says
// what is missing, and the accesses stay as they were.
TEST_F(AccessNotebookTest, ADamagedModemListKeepsTheNotebookAndTheAccesses)
{
    TwoAccesses();
    // The length 20 is passed because the text begins with a zero byte and would otherwise come
    // out empty. The temporary stream closes at the end of the statement, so the damaged list is
    // on disk before the notebook opens.
    std::ofstream(Sys().programDir + "INI/ALLDEV.INI", std::ios::binary | std::ios::trunc)
        << std::string("\x00\xff[ALL-MODEM\r\n=\r\n[[\x01", 20);
    QTimer* watchdog = DialogWatchdog(30000);
    bool told = false, shown = false;
    WhenDialog("Parametereinstellungen", [&](QDialog* nb) {
        shown = true;
        ClickTab(nb, NB_PAGE_TABS, 2);
        // The message box bears the same title as the modem list. The cast relies on the box
        // coming in place of the list.
        WhenDialog("Modemliste...", [&told](QDialog* box) {
            told = static_cast<QMessageBox*>(box)->text().startsWith("Keine Modemliste vorhanden");
            QTest::keyClick(box, Qt::Key_Return);
        });
        Click(nb, NB_MODEM_LIST);
        QTest::keyClick(nb, Qt::Key_Escape);
    });
    plat->Post(TGT_MAIN_FRAME, WM_COMMAND, CMD_MODEM_SETTINGS, 0);
    RunUntil([&] { return shown && !AccessNotebookOpen(); }, 20000);
    delete watchdog;
    EXPECT_TRUE(told);
    ASSERT_EQ(Zugaenge().size(), 2u);
    EXPECT_EQ(FieldText(Zugaenge()[0].name), "Gast");
    EXPECT_EQ(FieldText(Zugaenge()[1].name), "Geschützt");
}

}  // namespace
}  // namespace kvd

namespace kvd {
namespace {

// A modem whose parameter file the list names outside the INI folder is refused with a message;
// the access keeps its fields and no file is made there.
TEST_F(AccessNotebookTest, AModemWhoseFileLiesOutsideTheIniFolderIsRefused)
{
    TwoAccesses();
    std::ofstream(Sys().programDir + "INI/ALLDEV.INI", std::ios::binary | std::ios::trunc)
        << "[ALL-MODEM]\r\nANZAHL=1\r\nAussen=../../aussen.INI\r\n";
    // The listed path seen from the program folder: INI/../../aussen.INI comes down to
    // ../aussen.INI.
    const std::string outside = Sys().programDir + "../aussen.INI";
    const std::string hangup(FieldText(Zugaenge()[0].hangupCommand));
    QTimer* watchdog = DialogWatchdog(30000);
    QString told;
    bool shown = false;
    WhenDialog("Parametereinstellungen", [&](QDialog* nb) {
        shown = true;
        ClickTab(nb, NB_PAGE_TABS, 2);
        WhenDialog("Modemliste...", [&](QDialog* list) {
            // The message box has the same title as the list that is already open, and WhenDialog
            // goes by the title. Nothing that runs the event loop may stand between this
            // registration and the click, or the step would take the list for the box.
            WhenDialog("Modemliste...", [&](QDialog* box) {
                told = static_cast<QMessageBox*>(box)->text();
                QTest::keyClick(box, Qt::Key_Return);
            });
            Click(list, 1);
        });
        Click(nb, NB_MODEM_LIST);
        QTest::keyClick(nb, Qt::Key_Escape);
    });
    plat->Post(TGT_MAIN_FRAME, WM_COMMAND, CMD_MODEM_SETTINGS, 0);
    RunUntil([&] { return shown && !AccessNotebookOpen(); }, 20000);
    delete watchdog;
    EXPECT_EQ(told,
              "Die Parameterdatei \"../../aussen.INI\" liegt nicht im Verzeichnis INI.\nDas Modem wird nicht "
              "übernommen.");
    EXPECT_EQ(FieldText(Zugaenge()[0].hangupCommand), hangup);
    // Profile writes can be held back until a flush. Without this call a file created by mistake
    // might not be on disk yet, and the check would pass.
    ProfileFlushAll();
    EXPECT_FALSE(std::filesystem::exists(outside));
}

}  // namespace
}  // namespace kvd
