// The shell under Qt's offscreen platform: the real widgets, menus and keys.
#include "app/core/AppStatus.h"
#include "app/core/DispatchCommand.h"
#include "app/core/MainWindow.h"
#include "app/core/StatusLine.h"
#include "automation/MacroRecorder.h"
#include "decoder/DecoderScreen.h"
#include "pages/ProtocolCommand.h"
#include "pages/ProtocolFile.h"
#include "pages/ProtocolRecorder.h"
#include "resources/CommandIds.h"
#include "resources/MenuTable.h"
#include "tests/qt/QtFixture.h"

namespace kvd {
namespace {

// Works the shell's real widgets with simulated keys, clicks and sizes, and checks what comes of
// it: menu states, command ids, rectangles, or the bytes on the line. Tests about routing call
// CaptureCommands(), so commands are noted and not carried out; tests about sending put an
// OpenLine under the program and read its other end. Commands are posted, so processEvents() has
// to stand between an input and the check of its effect. Each test starts from a new shell and
// relies on none before it.
TEST_F(ShellFixture, MenuTextsAndStatesFollowTheStatusEvents)
{
    QAction* dial = Item("&Anwahl \tF3");
    QAction* hangUp = Item("A&bwahl \tF4");
    QAction* takeOver = Item("&Seite übernehmen...\tStrg+S");
    QAction* exitItem = Item("Speichern && &Beenden");
    ASSERT_TRUE(dial && hangUp && takeOver && exitItem);
    EXPECT_NE(Item("Grund&darstellung \tF6"), nullptr);
    EXPECT_NE(Item("als Korvel-Dekoderbild..."), nullptr);
    EXPECT_TRUE(exitItem->isEnabled());

    // Each row holds an event and the states expected after it. While hanging up none of the three
    // commands is offered, and while dialing only hanging up is.
    struct Case {
        int event;
        bool dial, hangUp, takeOver;
    } cases[] = {
        {APPEV_CONNECTED, false, true, true},
        {APPEV_HANGING_UP, false, false, false},
        {APPEV_DISCONNECTED, true, false, false},
        {APPEV_DIALING, false, true, false},
    };
    for (const Case& c : cases) {
        SetAppStatus(c.event);
        // A command this build cannot run stays disabled whatever the event asks.
        EXPECT_EQ(dial->isEnabled(), c.dial && CommandAvailable(CMD_DIAL)) << c.event;
        EXPECT_EQ(hangUp->isEnabled(), c.hangUp && CommandAvailable(CMD_HANG_UP)) << c.event;
        EXPECT_EQ(takeOver->isEnabled(), c.takeOver && CommandAvailable(CMD_TAKE_OVER_PAGE)) << c.event;
    }
    ProtocolMenuPaused();
    // The pause shows as a changed menu text, so the item is looked up under its new name.
    EXPECT_NE(Item("Fortsetzen"), nullptr);
}

// Every item of the menu resource is in the menu bar with its text.
void ExpectItems(std::span<const MenuItem> items, const QList<QAction*>& actions)
{
    qsizetype next = 0;
    for (const MenuItem& item : items) {
        // Resource and menu are walked in step, separators included, so one missing item shifts
        // all later ones and shows up as a wrong text. The check also keeps the index inside the
        // list.
        ASSERT_LT(next, actions.size());
        QAction* action = actions[next++];
        if (item.kind == MenuItemKind::Separator) {
            EXPECT_TRUE(action->isSeparator());
            continue;
        }
        if (item.id == CMD_DIAL) continue;  // filled from the accesses
        // MenuText() brings the resource's text into the form the actions carry, so the two can be
        // compared directly.
        EXPECT_EQ(action->text(), MenuText(item.text)) << item.id;
        if (!item.submenu.empty()) ExpectItems(item.submenu, action->menu()->actions());
    }
}

TEST_F(ShellFixture, MenuBarHoldsEveryItemOfTheMenuResource)
{
    const MenuTemplate* menu = FindMenu(kMainMenuId);
    ASSERT_NE(menu, nullptr);
    ExpectItems(menu->items, frame->menuBar()->actions());
}

TEST_F(ShellFixture, AcceleratorsReachTheirCommands)
{
    CaptureCommands();
    // A disabled item's accelerator does nothing, as the end of this test shows, so the items are
    // enabled first whatever state start-up left them in.
    for (int id :
         {CMD_DIAL, CMD_HANG_UP, CMD_TAKE_OVER_PAGE, CMD_PASTE, CMD_REVEAL, CMD_BASIC_DISPLAY, CMD_RECORD_PROTOCOL})
        plat->EnableMenuItem(id, true);
    // Qt delivers window shortcuts only in the active window.
    frame->activateWindow();
    QTest::keyClick(frame, Qt::Key_F3);
    QTest::keyClick(frame, Qt::Key_F4);
    QTest::keyClick(frame, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(frame, Qt::Key_F5);
    QTest::keyClick(frame, Qt::Key_F6);
    QTest::keyClick(frame, Qt::Key_F7, Qt::ShiftModifier);
    QApplication::processEvents();
    // The order counts too: the list must match the keys in the sequence they were pressed.
    EXPECT_EQ(commands, (std::vector<int>{CMD_DIAL, CMD_HANG_UP, CMD_TAKE_OVER_PAGE, CMD_REVEAL, CMD_BASIC_DISPLAY,
                                          CMD_RECORD_PROTOCOL}));

    commands.clear();
    plat->EnableMenuItem(CMD_DIAL, false);
    QTest::keyClick(frame, Qt::Key_F3);
    QApplication::processEvents();
    EXPECT_TRUE(commands.empty()) << "a disabled item's accelerator does nothing";
}

TEST_F(ShellFixture, ClientOf700By500LaysOutTheFortyColumnPageAtStepFour)
{
    QWidget* client = plat->Widget(TGT_MAIN_CLIENT);
    ASSERT_NE(client, nullptr);
    // The test needs a client of 500, not a frame, so the height taken up by menu and borders is
    // added. If the frame is 60 higher than its client, it is set to 560.
    frame->resize(700, 500 + (frame->height() - client->height()));
    QApplication::processEvents();
    ASSERT_EQ(client->size(), QSize(700, 500));
    EXPECT_EQ(MainWindowLayout().step, 4);
    QWidget* decoder = plat->Widget(TGT_DECODER);
    EXPECT_EQ(decoder->size(), QSize(MainWindowLayout().decoder.w, MainWindowLayout().decoder.h));
    // 480 pels for 40 columns are 12 for each column.
    EXPECT_EQ(decoder->width(), 480);
    // Nothing overlaps: the page lies between the speedbar and the status window.
    const QRect page = decoder->geometry();
    EXPECT_FALSE(page.intersects(plat->Widget(TGT_SPEEDBAR)->geometry()));
    EXPECT_FALSE(page.intersects(plat->Widget(TGT_STATUS)->geometry()));
}

TEST_F(ShellFixture, TinyAndHugeClientsAreLaidOutWithoutFault)
{
    // The smallest sizes leave hardly any room for the page. 700 by 500 comes last, so the check
    // after the loop shows that the layout recovers from the extremes.
    for (QSize size : {QSize(1, 1), QSize(60, 40), QSize(266, 120), QSize(3000, 2000), QSize(700, 500)}) {
        frame->resize(size);
        QApplication::processEvents();
        frame->grab();  // paints every window
    }
    EXPECT_EQ(MainWindowLayout().step, 4);
}

TEST_F(ShellFixture, SpeedbarButtonPostsItsCommandAndRightClickItsShortcut)
{
    CaptureCommands();
    QWidget* load = plat->Widget(TGT_SPEEDBAR_BUTTON_FIRST + 3);  // Laden
    ASSERT_NE(load, nullptr);
    QTest::mouseClick(load, Qt::LeftButton);
    QTest::mouseClick(load, Qt::RightButton);
    QTest::mouseClick(plat->Widget(TGT_SPEEDBAR_BUTTON_FIRST + 6), Qt::RightButton);  // Protokoll darstellen
    QApplication::processEvents();
    // Three clicks give two commands: the left click on the first button and the right click on
    // the second. The right click on the first button posts nothing.
    EXPECT_EQ(commands, (std::vector<int>{CMD_LOAD_PAGE, CMD_SLIDE_SHOW}));
}

TEST_F(ShellFixture, KeypadKeysSendTheirCodes)
{
    OpenLine line;
    struct Case {
        // The index is the button's place and not its label: 0 sends "1", and 15 sends the two
        // characters "19".
        int button;  // index on the keypad
        const char* sent;
    } cases[] = {{0, "1"},
                 {8, "9"},
                 {9, "\x13"},
                 {10, "0"},
                 {11, "\x1c"},
                 {14, "\x1a"},
                 {15, "19"},
                 {16,
                  "\x13"
                  "0\x1c"}};
    for (const Case& c : cases) {
        QWidget* button = plat->Widget(TGT_KEYPAD_BUTTON_FIRST + c.button);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
        QApplication::processEvents();
        // Sent() empties the line, so each button is compared with its own bytes alone.
        EXPECT_EQ(line.Sent(), c.sent) << "button " << c.button;
    }
}

TEST_F(ShellFixture, SpaceAdvancesAPlayingProtocolAndIsNotSent)
{
    OpenLine line;
    const std::string file = (home / "zwei.pro").string();
    ASSERT_TRUE(CreateProtocolFile(file));
    // One record holds both pages. Playback waits at each 0x1A, so only "Eins" is shown until a
    // key is pressed.
    const uint8_t pages[] = {'E', 'i', 'n', 's', 0x1A, 'Z', 'w', 'e', 'i', 0x1A};
    ASSERT_TRUE(AppendProtocolRecord(file, 16, pages, sizeof pages));
    ASSERT_EQ(ProtocolCommand(PROT_PLAY, file), PROT_OK);
    QApplication::processEvents();
    EXPECT_EQ(CellAt(0, 0).w1 & 0x7F, 'E');
    QWidget* client = plat->Widget(TGT_MAIN_CLIENT);
    QTest::keyClick(client, Qt::Key_Space);
    QApplication::processEvents();
    // "Eins" fills columns 0 to 3 and nothing clears the screen, so the second page begins in
    // column 4.
    EXPECT_EQ(CellAt(0, 4).w1 & 0x7F, 'Z') << "the second page follows the first";
    EXPECT_EQ(line.Sent(), "") << "the space went to the player, not to the service";
    // The second space leads past the last page end, and the recorder falls back to idle.
    QTest::keyClick(client, Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(Recorder().state, PROT_IDLE);
    // Only the first 41 characters are compared, which is the length of this sentence; the field
    // may hold more after it.
    EXPECT_EQ(StatusFieldText(6).substr(0, 41), "Die Wiedergabe des Protokolls ist beendet") << "the end is said";

    ProtocolCommand(PROT_STOP, file);
    QTest::keyClick(client, Qt::Key_A);
    QApplication::processEvents();
    EXPECT_EQ(line.Sent(), "a") << "without a protocol keys go to the service";
}

TEST_F(ShellFixture, AKeyWithoutACodeIsNeitherSentNorRecorded)
{
    OpenLine line;
    const std::string macro = (home / "tasten.MKO").string();
    ASSERT_EQ(StartMacroRecord(macro), 1);
    QWidget* client = plat->Widget(TGT_MAIN_CLIENT);
    client->activateWindow();
    client->setFocus();
    // Shift and Caps Lock produce no character; the 7 after them proves that keys do arrive.
    QTest::keyClick(client, Qt::Key_Shift, Qt::ShiftModifier);
    QTest::keyClick(client, Qt::Key_CapsLock);
    QTest::keyClick(client, Qt::Key_7);
    QApplication::processEvents();
    // The recording is stopped before its file is read, so that the end token is in it.
    StopMacroRecord();
    EXPECT_EQ(line.Sent(), "7");
    std::ifstream in(macro, std::ios::binary);
    const std::string tokens((std::istreambuf_iterator<char>(in)), {});
    // The literal is split because the 7 would otherwise be read as part of the first hex escape.
    // The length 3 is the code token of two bytes and the one byte that ends the macro.
    EXPECT_EQ(tokens, std::string("\x0d"
                                  "7"
                                  "\x01",
                                  3))
        << "one code token and the end";
}

}  // namespace
}  // namespace kvd
