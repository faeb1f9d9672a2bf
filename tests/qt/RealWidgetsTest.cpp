// The paths that only Qt's real widgets walk: the save dialog, the keypad
// after it is shown, the clipboard's encoding, Qt's own German texts.
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "app/core/DecoderWindowProc.h"
#include "app/core/DispatchCommand.h"
#include "app/core/Keypad.h"
#include "app/core/MainLayout.h"
#include "decoder/CeptParser.h"
#include "decoder/Decoder.h"
#include "decoder/DecoderScreen.h"
#include "decoder/PageFormat.h"
#include "pages/ClipRegion.h"
#include "pages/ProtocolCommand.h"
#include "pages/ProtocolRecorder.h"
#include "pages/export/SaveText.h"
#include "resources/CommandIds.h"
#include "settings/SystemSettings.h"
#include "telesoftware/TransferWindow.h"
#include "tests/qt/QtFixture.h"

namespace kvd {
namespace {

// Runs act on the next modal dialog as soon as it is up.
void WhenModal(std::function<void(QWidget*)> act)
{
    // The modal dialog blocks the code that opens it, so act has to be armed beforehand and run
    // from the dialog's own event loop. The timer has no parent; it deletes itself after its one
    // useful tick.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        QWidget* modal = QApplication::activeModalWidget();
        // Ticks that find no modal, or one not yet visible, do nothing, and the timer tries again
        // 10 ms later.
        if (!modal || !modal->isVisible()) return;
        // Stopped before act runs: act may process events itself, and another tick would then call
        // it a second time.
        timer->stop();
        timer->deleteLater();
        act(modal);
    });
    timer->start(10);
}

TEST_F(ShellFixture, RecordingAProtocolTypesANewFileNameIntoTheSaveDialog)
{
    // The mask gives the dialog both its folder and its extension: "neu" typed against "*.PRO"
    // must end up as neu.PRO in home.
    Sys().fileMasks[MASK_PROT] = home.string() + "/*.PRO";
    QString title, cancel;
    // Capturing by reference is sound here because DispatchCommand returns only after the dialog
    // has closed, while title and cancel are still alive.
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        cancel = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->text();
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        QTest::keyClicks(name, "neu");
        // Return accepts the dialog, which lets the blocked DispatchCommand below go on to start
        // the recording.
        QTest::keyClick(name, Qt::Key_Return);
    });
    DispatchCommand(1100);
    EXPECT_EQ(title, "Protokoll aufzeichnen...");
    EXPECT_EQ(cancel, "Abbrechen") << "Qt's own texts are German";
    EXPECT_EQ(Recorder().state, PROT_RECORDING);
    EXPECT_EQ(ProtocolFileName(), home.string() + "/neu.PRO") << "a name without extension gets the mask's";
    EXPECT_TRUE(std::filesystem::exists(home / "neu.PRO"));
    ProtocolCommand(PROT_STOP, ProtocolFileName());
}

TEST_F(ShellFixture, AShownKeypadsButtonsFillItsClientWithoutAnEmptyBand)
{
    ShowKeypad(nullptr, nullptr);
    QWidget* client = plat->Widget(TGT_KEYPAD_CLIENT);
    ASSERT_NE(client, nullptr);
    // The geometries are read only after the window is exposed and the pending events are handled,
    // as resizing and layout may arrive as events.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(client->window()));
    QApplication::processEvents();
    EXPECT_EQ(client->size(), client->window()->size()) << "the client fills its frame";
    // Starts as a null rectangle, which a union ignores, so after the loop it is the bounding box
    // of the buttons alone. It shows that the outer edges are reached, not that there are no gaps
    // between buttons.
    QRect buttons;
    for (int i = 0; i < kKeypadButtons; ++i) {
        QWidget* button = plat->Widget(TGT_KEYPAD_BUTTON_FIRST + i);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisible()) << i;
        EXPECT_TRUE(client->rect().contains(button->geometry())) << "button " << i;
        buttons |= button->geometry();
    }
    EXPECT_EQ(buttons, client->rect()) << "the buttons reach every edge of the client";
    // Button 0 ("1") sits at the top left, button 15 ("19") at the bottom left.
    EXPECT_EQ(plat->Widget(TGT_KEYPAD_BUTTON_FIRST)->geometry().topLeft(), QPoint(0, 0));
    // QRect counts its bottom row as inside: in a client 200 pels high the lowest row is 199,
    // hence the - 1.
    EXPECT_EQ(plat->Widget(TGT_KEYPAD_BUTTON_FIRST + 15)->geometry().bottomLeft(), QPoint(0, client->height() - 1));
}

TEST_F(ShellFixture, ClipboardTextKeepsUmlautsBothWays)
{
    // The clipboard interface takes ISO 8859-1 bytes. The literal is split after \xDF because the
    // "e" is a hex digit and would be read as part of the escape.
    plat->SetClipboard(
        "Gr\xFC\xDF"
        "e",
        nullptr);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("Grüße"));
    QGuiApplication::clipboard()->setText(QString::fromUtf8("Äpfel über Öl"));
    EXPECT_EQ(plat->ClipboardText(),
              "\xC4"
              "pfel \xFC"
              "ber \xD6"
              "l");
}

// Row 0 of the page as the text file and the clipboard (through Qt's) give it.
struct RowTexts {
    // The two differ in their line end: exported is cut before the carriage return, copied keeps
    // its "\r\n".
    std::string exported, copied;
    bool operator==(const RowTexts&) const = default;
};

// GoogleTest prints a failed comparison through this operator, so both texts are readable in the
// message.
std::ostream& operator<<(std::ostream& out, const RowTexts& t)
{
    return out << "exported \"" << t.exported << "\", copied \"" << t.copied << "\"";
}

RowTexts RowZeroTexts(const std::filesystem::path& file, int columns)
{
    RowTexts texts;
    EXPECT_EQ(SaveText(file.string()), 1);
    std::ifstream in(file, std::ios::binary);
    std::getline(in, texts.exported, '\r');
    // Cuts the row to the cells compared. A shorter row would be filled with NUL characters, not
    // blanks, and so would not match the expected text.
    texts.exported.resize(size_t(columns));
    ClipStartAtCell(TGT_DECODER, 0, 0, false);
    // The end cell belongs to the selection: 15 columns are cells 0 to 14.
    ClipDragToCell(columns - 1, 0);
    ClipEnd();
    DispatchCommand(CMD_COPY);
    texts.copied = QGuiApplication::clipboard()->text().toStdString();
    return texts;
}

// A page whose row 0 holds text; CDY (0x98) conceals from its cell on.
void ShowRowZero(const std::string& text)
{
    LogoOff();
    // The form feed clears the page and puts the cursor at its start, so text begins in row 0,
    // column 0.
    const std::string page = "\x0c" + text;
    DecoderFeed(TheDecoder(), reinterpret_cast<const uint8_t*>(page.data()), page.size(), FRAME_OUTSIDE);
    QApplication::processEvents();
}

TEST_F(ShellFixture, ConcealedTextIsSavedAndCopiedAsShown)
{
    ShowRowZero(
        "Antwort:\x98"
        "Geheim");
    // "Antwort:" fills cells 0 to 7, the CDY takes cell 8 and "Geheim" cells 9 to 14. Concealed,
    // that leaves seven blanks after the colon; revealed, only the CDY's own cell stays blank.
    const RowTexts hidden{"Antwort:       ", "Antwort:       \r\n"};
    const RowTexts shown{"Antwort: Geheim", "Antwort: Geheim\r\n"};
    const std::filesystem::path file = home / "seite.txt";
    EXPECT_EQ(RowZeroTexts(file, 15), hidden) << "while concealed cells look blank";
    DispatchCommand(CMD_REVEAL);
    EXPECT_EQ(RowZeroTexts(file, 15), shown) << "revealed";
    DispatchCommand(CMD_REVEAL);
    EXPECT_EQ(RowZeroTexts(file, 15), hidden) << "concealed again";
    // Reveal is off again at this point, so the text can only come from basic display. Both
    // commands are toggles, and the second call of each restores the concealed view.
    DispatchCommand(CMD_BASIC_DISPLAY);
    EXPECT_EQ(RowZeroTexts(file, 15), shown) << "basic display draws every cell bare";
    DispatchCommand(CMD_BASIC_DISPLAY);
    EXPECT_EQ(RowZeroTexts(file, 15), hidden);
}

TEST_F(ShellFixture, ADoubleClickOnConcealedCellsSendsOnlyWhatTheWindowShows)
{
    ShowRowZero(
        "Seite\x98"
        "*12#");
    OpenLine line;
    QWidget* decoder = plat->Widget(TGT_DECODER);
    const auto doubleClick = [&](int column) {
        QTest::mouseDClick(decoder, Qt::LeftButton, Qt::NoModifier, WindowPel(column, 0));
        QApplication::processEvents();
        return line.Sent();
    };
    // "Seite" is in columns 0 to 4, the CDY in 5 and "*12#" in 6 to 9, so column 8 hits the "2".
    EXPECT_EQ(doubleClick(8), "") << "the concealed word looks blank";
    EXPECT_EQ(doubleClick(2), "Seite") << "a shown word beside it goes out";
    DispatchCommand(CMD_REVEAL);
    // The "*" goes out as 0x13 and the "#" as 0x1C, not as the characters on the page.
    EXPECT_EQ(doubleClick(8),
              "\x13"
              "12\x1c")
        << "revealed";
}

TEST_F(ShellFixture, FortyColumnsTakesAnEightyColumnPageBackAndAsksTheService)
{
    OpenLine line;
    DoFormDef(FORMAT_80X24);
    QApplication::processEvents();
    ASSERT_EQ(LastColumn(), 79);
    QAction* forty = Item("&40 Zeichen ");
    ASSERT_NE(forty, nullptr);
    EXPECT_TRUE(forty->isEnabled());
    forty->trigger();
    QApplication::processEvents();  // the command
    QApplication::processEvents();  // the format event it posted
    EXPECT_EQ(LastColumn(), 39);
    // This is "*00#" in the line's codes, sent by the command itself: the test types nothing.
    EXPECT_EQ(line.Sent(),
              "\x13"
              "00\x1c");
    EXPECT_LE(plat->Widget(TGT_DECODER)->width(), 960) << "laid out for 40 columns again";
    EXPECT_FALSE(forty->isEnabled()) << "a 40-column page offers no way back";
}

TEST_F(ShellFixture, AMessageBoxCarriesTheProgramsTitleAndGermanButtons)
{
    QString title, button;
    WhenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        button = box->button(QMessageBox::Cancel)->text();
        box->button(QMessageBox::Cancel)->click();
    });
    // The empty title makes the box fall back to the main window's. The call returns once the
    // armed click has closed the box.
    EXPECT_EQ(plat->MessageBox("", "Portname nicht bekannt !", MB_CANCEL), MBID_CANCEL);
    EXPECT_EQ(title, frame->windowTitle());
    EXPECT_EQ(button, "Abbrechen");
}

// A drop-down list's template rectangle holds its list: the box itself stays above the group below it.
TEST_F(ShellFixture, TheFeeDialogsAccessListLeavesItsGroupFree)
{
    QRect box, group;
    WhenModal([&](QWidget* modal) {
        box = modal->findChild<QWidget*>("c102")->geometry();
        group = modal->findChild<QWidget*>("c103")->geometry();
        modal->close();
    });
    DispatchCommand(1150);
    // Both rectangles start null, so this fails if the dialog never came up and nothing was
    // measured.
    ASSERT_FALSE(box.isNull());
    // bottom() is the last row inside the box, so a box ending at row 29 and a group starting at
    // 30 pass, while one shared row fails.
    EXPECT_LT(box.bottom(), group.top());
}

TEST_F(ShellFixture, ALongPathInAFieldKeepsItsFileNameInSight)
{
    const std::string path = "/home/benutzer/.local/share/korvel/KORVEL/DOWNLOAD/unterordner/PROGRAMM.ZIP";
    DialogContext* transfer = nullptr;
    const int handle =
        plat->OpenModelessDialog(TRANSFER_DIALOG, [&](DialogContext& d, DialogEvent event, int, intptr_t) {
            // The context is handed out only through the handler, so it is kept at DLG_INIT for
            // use from outside.
            if (event == DLG_INIT) transfer = &d;
            return intptr_t{0};
        });
    ASSERT_NE(transfer, nullptr);
    transfer->SetControlText(TC_FILE_NAME, path);
    EXPECT_EQ(transfer->ControlText(TC_FILE_NAME), path) << "the owner reads the whole text back";
    QLabel* name = nullptr;
    // The label cannot be found by its text, which may be shortened to fit; the tool tip holds the
    // full path.
    for (QLabel* l : plat->Widget(TGT_MAIN_FRAME)->findChildren<QLabel*>())
        if (l->toolTip() == QString::fromStdString(path)) name = l;
    ASSERT_NE(name, nullptr) << "the whole path is the tool tip";
    EXPECT_LE(name->fontMetrics().horizontalAdvance(name->text()), name->contentsRect().width());
    EXPECT_TRUE(name->text().endsWith("PROGRAMM.ZIP")) << name->text().toStdString();
    // A text that fits is shown unchanged and must also clear the tool tip left by the long path.
    transfer->SetControlText(TC_FILE_NAME, "KURZ.BIN");
    EXPECT_EQ(name->text(), "KURZ.BIN");
    EXPECT_TRUE(name->toolTip().isEmpty());
    // Closed before the test returns, because the handler holds a reference to the local variable
    // transfer.
    plat->CloseModelessDialog(handle);
}

}  // namespace
}  // namespace kvd
