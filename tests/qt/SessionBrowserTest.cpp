// The session browser through the real Qt window: a protocol of the historic
// pages opened as the program's start file, and a session recorded from the
// simulator opened through the protocol menu. A click on a page's picture
// shows the page pel for pel as playback to it does, a search steps through
// exactly the pages holding its word, an 80-column page lays the main window
// out for 80 columns, and a dial closes the browser.
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <random>
#include <set>

#include "app/core/AppMain.h"
#include "app/core/DecoderWindowProc.h"
#include "app/core/SessionBrowser.h"
#include "decoder/CeptParser.h"
#include "decoder/Decoder.h"
#include "decoder/DecoderScreen.h"
#include "decoder/DecoderSink.h"
#include "decoder/PageDamage.h"
#include "decoder/PageText.h"
#include "decoder/render/PageRenderer.h"
#include "pages/ProtocolCommand.h"
#include "pages/ProtocolFile.h"
#include "pages/ProtocolRecorder.h"
#include "settings/SystemSettings.h"
#include "tests/qt/DialogDriver.h"
#include "tests/qt/OnlineFixture.h"
#include "tests/simulator/SimHarness.h"
#include "tests/support/HistoricPages.h"

namespace kvd {
namespace {

// What the decoder window shows, told apart by every pel.
struct Shown {
    int width = 0, height = 0;
    uint64_t pels = 0;  // FNV-1a over every pel
    bool operator==(const Shown&) const = default;
};

// Lets a failed comparison print size and hash. The stream is set back to decimal because std::hex
// would otherwise stay in force for later numbers.
std::ostream& operator<<(std::ostream& out, const Shown& s)
{
    return out << s.width << "x" << s.height << " #" << std::hex << s.pels << std::dec;
}

// What playback showed at one page end. The browser's pages are measured against a list of these,
// so an index into the list is also the expected row in the browser.
struct PlayedPage {
    Shown shown;
    std::string text;  // ISO 8859-1
    int columns = 0;
};

// Playback() supplies the reference and the browser has to reproduce it. Both are read through
// ShownNow(), so they are compared in the same state: events handled, window repainted, cursor
// hidden.
struct SessionBrowserTest : OnlineFixture {
    Decoder fresh;  // the decoder as start-up left it

    void SetUp() override
    {
        OnlineFixture::SetUp();
        // Copied after the base class has started the program, so that FreshPage() can put this
        // state back as often as a test needs it.
        fresh = TheDecoder();
        LogoOff();
    }
    void TearDown() override
    {
        test::DropDialogSteps();
        OnlineFixture::TearDown();
    }

    // The window painted as the user sees it, without the blinking cursor.
    Shown ShownNow()
    {
        QApplication::processEvents();
        // repaint() paints at once, where update() would only ask for it. The cursor is hidden
        // after that and before the surface is read, so its blinking cannot change the hash.
        plat->Widget(TGT_DECODER)->repaint();
        HideCursor();
        const RasterSurface& s = WindowSurface();
        uint64_t hash = 0xcbf29ce484222325u;
        // Each step takes in a whole 32-bit pel, not single bytes, so the result is meant for
        // comparison with other values from this function.
        for (uint32_t pel : s.pels) hash = (hash ^ pel) * 0x100000001b3u;
        return {s.width, s.height, hash};
    }

    // Both playbacks start from the page start-up showed.
    void FreshPage()
    {
        TheDecoder() = fresh;
        // The layout takes its column count from the decoder just restored, hence this order:
        // copy, lay out, draw. A last column of 39 gives 40 columns.
        Sink().layout.relayout(LastColumn() + 1);
        DEC_DrawScreen(TheDecoder());
    }

    // Playback of the whole file as the space bar steps it, page end by page end.
    std::vector<PlayedPage> Playback(const std::string& path)
    {
        FreshPage();
        std::vector<PlayedPage> pages;
        EXPECT_EQ(ProtocolCommand(PROT_PLAY, path), PROT_OK);
        // The wait ends at a page end or when playback is over; the second condition tells the two
        // apart. A time-out makes RunUntil false and ends the loop too.
        while (RunUntil([] { return Recorder().waiting || Recorder().state != PROT_PLAYING; }) &&
               Recorder().state == PROT_PLAYING) {
            // Taken while playback waits at the page end. The space bar then sends it on to the
            // next one.
            pages.push_back({ShownNow(), WholePageText(), LastColumn() + 1});
            QTest::keyClick(Client(), Qt::Key_Space);
        }
        ProtocolCommand(PROT_STOP, "");
        return pages;
    }

    // The browser is a top-level window known by its title. A closed or hidden one does not count,
    // so the result is nullptr until it is visible.
    static QDialog* Browser()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->windowTitle() == "Protokollübersicht")
                return d;
        return nullptr;
    }
    static QListWidget* Pictures(QDialog* browser) { return test::Control<QListWidget>(browser, BROWSER_PAGES); }
    static std::string State(QDialog* browser)
    {
        return test::Control<QLabel>(browser, BROWSER_STATE)->text().toStdString();
    }
    // The browser once it has read the whole file.
    QDialog* ReadBrowser()
    {
        QDialog* browser = nullptr;
        EXPECT_TRUE(RunUntil([&] { return (browser = Browser()) != nullptr; })) << "no browser came up";
        if (!browser) return nullptr;
        // After reading, the state line gives a count such as "212 Seiten.". Once a page is
        // clicked it reads "Seite 5 von 212." and no longer ends this way, so this method belongs
        // before the first click.
        EXPECT_TRUE(RunUntil([&] { return State(browser).ends_with(" Seiten."); })) << State(browser);
        return browser;
    }
    // A single pel that is not dark gray counts as a picture, so an icon of nothing but dark gray
    // is taken for one not yet drawn. An empty image gives false.
    static bool HasPicture(QListWidgetItem* item)
    {
        const QImage image = item->icon().pixmap(kBrowserPictureWidth, kBrowserPictureHeight).toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) != QColor(Qt::darkGray)) return true;
        return false;
    }
    void ClickPicture(QDialog* browser, int k)
    {
        QListWidget* list = Pictures(browser);
        // The row must be in view, and the scrolling carried out by the event loop, before a click
        // can land on it.
        list->scrollToItem(list->item(k));
        QApplication::processEvents();
        test::ClickRow(browser, BROWSER_PAGES, k);
    }
};

// The historic pages in records of 1 to 510 bytes, as the line hands them over.
std::string ArchiveProtocol(const std::string& path)
{
    std::vector<uint8_t> stream;
    // All pages are joined into one stream first, so a record's end can fall anywhere within a
    // page.
    for (const auto& page : test::HistoricPages()) stream.insert(stream.end(), page.begin(), page.end());
    // An empty name stands for no pages or for a file that could not be written; the calling test
    // is then skipped.
    if (stream.empty() || !CreateProtocolFile(path)) return "";
    // The fixed seed cuts the stream the same way in every run, so a failure can be repeated.
    std::mt19937 random(11);
    for (size_t at = 0; at < stream.size();) {
        // The remainder lies between 0 and 509, so the length is 1 to 510. The last record is cut
        // to what is left: 300 drawn with 120 bytes remaining gives 120.
        const size_t length = std::min<size_t>(1 + random() % 510, stream.size() - at);
        if (!AppendProtocolRecord(path, FRAME_OUTSIDE, stream.data() + at, uint16_t(length))) return "";
        at += length;
    }
    return path;
}

// The pages holding the word in any case, read without the browser's own folding.
std::vector<size_t> PagesHolding(const std::vector<PlayedPage>& pages, const QString& word)
{
    std::vector<size_t> holding;
    // Text and word are both put in lower case by Qt, umlauts included, so the expected hits do
    // not rest on the code under test.
    for (size_t k = 0; k < pages.size(); ++k)
        if (QString::fromLatin1(pages[k].text.c_str()).toLower().contains(word.toLower())) holding.push_back(k);
    return holding;
}

TEST_F(SessionBrowserTest, TheHistoricPagesOpenedAsStartFileShowAtAClickAndASearchStepsThroughItsHits)
{
    const std::string path = ArchiveProtocol((home / "archiv.PRO").string());
    if (path.empty()) GTEST_SKIP() << "no historic pages";
    const std::vector<PlayedPage> played = Playback(path);
    ASSERT_GT(played.size(), 200u);

    FreshPage();
    // Setting the name opens nothing by itself; it is taken up while ReadBrowser() turns the event
    // loop.
    App().startFile = path;  // as "kvd archiv.PRO" starts
    QDialog* browser = ReadBrowser();
    ASSERT_NE(browser, nullptr);
    QListWidget* list = Pictures(browser);
    EXPECT_EQ(State(browser), std::to_string(list->count()) + " Seiten.");
    ASSERT_GE(size_t(list->count()), played.size()) << "a picture for every page end";
    EXPECT_EQ(list->item(0)->text().toStdString(), "1: 105011522a") << "named by its place and its page number";

    // Pictures come as their pages come into sight, drawn beside the window's own page.
    ASSERT_TRUE(RunUntil([&] { return HasPicture(list->item(0)); }));
    // Taken from the played pages, since the list may be longer than they are.
    const int last = int(played.size()) - 1;
    EXPECT_FALSE(HasPicture(list->item(last))) << "a page out of sight is not drawn";
    // Playback beside the browser must have reached its first page end before the window can be
    // compared with the first played page.
    ASSERT_TRUE(RunUntil([] { return Recorder().waiting; }));
    EXPECT_EQ(ShownNow(), played[0].shown) << "drawing the pictures left the window's page alone";
    list->scrollToItem(list->item(last));
    EXPECT_TRUE(RunUntil([&] { return HasPicture(list->item(last)); }));
    // The list jumped from the first page to the last, so the one in the middle was never in
    // sight.
    EXPECT_FALSE(HasPicture(list->item(last / 2))) << "nor a page scrolled past";

    // The clicks go forward, back, to the end and back again, so a page must come out right
    // whatever was shown before it. 40 has to stay last, because the next steps expect 41 and 42.
    for (int k : {100, 1, last, 40}) {
        ClickPicture(browser, k);
        EXPECT_EQ(ShownNow(), played[size_t(k)].shown) << "page " << k;
        EXPECT_EQ(list->currentRow(), k);
        // Rows count from zero and the text from one: row 100 is announced as "Seite 101".
        EXPECT_EQ(State(browser), "Seite " + std::to_string(k + 1) + " von " + std::to_string(list->count()) + ".");
    }
    // Playback goes on from the page clicked.
    QTest::keyClick(Client(), Qt::Key_Space);
    ASSERT_TRUE(RunUntil([] { return Recorder().waiting; }));
    EXPECT_EQ(ShownNow(), played[41].shown);
    EXPECT_EQ(list->currentRow(), 41) << "and the column marks the page it stands at";
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 42);
    EXPECT_EQ(ShownNow(), played[42].shown) << "the arrow keys step through the pictures as clicks do";

    const std::vector<size_t> holding = PagesHolding(played, QString::fromUtf8("gegenüber"));
    ASSERT_EQ(holding.size(), 3u);
    // Typed in capitals, so the search has to match Ü with ü as well.
    test::Type(browser, BROWSER_WORD, QString::fromUtf8("GEGENÜBER"));
    QTest::keyClick(test::Control<QLineEdit>(browser, BROWSER_WORD), Qt::Key_Return);
    const size_t order[] = {0, 1, 2, 0, 2};  // Enter, three times on, once back
    for (size_t step = 0; step < std::size(order); ++step) {
        // Step 0 is the Return key above. Steps 1 to 3 go on, the third wrapping from the last hit
        // to the first, and step 4 goes back over the same border to the last.
        if (step >= 1 && step <= 3) test::Click(browser, BROWSER_NEXT);
        if (step == 4) test::Click(browser, BROWSER_PREVIOUS);
        const size_t page = holding[order[step]];
        EXPECT_EQ(list->currentRow(), int(page)) << "step " << step;
        EXPECT_EQ(ShownNow(), played[page].shown) << "step " << step;
        EXPECT_EQ(State(browser),
                  "Treffer " + std::to_string(order[step] + 1) + " von 3: Seite " + std::to_string(page + 1) + ".");
    }
    // The spelling with ue is expected to lead to the same first page as the one with ü, although
    // the search stood at the third hit before.
    test::Type(browser, BROWSER_WORD, "Gegenueber");
    test::Click(browser, BROWSER_NEXT);
    EXPECT_EQ(list->currentRow(), int(holding[0])) << "a new word is searched from the first hit";
    test::Type(browser, BROWSER_WORD, "Fernsehturmspitze");
    test::Click(browser, BROWSER_SEARCH);
    EXPECT_EQ(State(browser), "Kein Treffer.");

    browser->close();
    EXPECT_TRUE(RunUntil([] { return !BrowserOpen(); }));
}

TEST_F(SessionBrowserTest, ASessionRecordedFromTheServiceOpensFromTheMenuAWidePageLaysOutEightyColumnsAndADialClosesIt)
{
    test::SimProcess sim(test::TcpOptions({"--login", "0815:123456:0001:geheim"}));
    ASSERT_TRUE(sim.Ready());
    UseAccess("tcp:" + sim.Address());
    const std::string path = (home / "sitzung.PRO").string();
    frame->activateWindow();
    QTest::keyClick(frame, Qt::Key_F3);
    ASSERT_TRUE(RunUntil([&] { return sim.Log().find("page 1: ") != std::string::npos; })) << sim.Log();
    ASSERT_EQ(ProtocolCommand(PROT_RECORD, path), PROT_OK);
    for (const char* page : {"3", "5", "2", "1"}) {
        const size_t pageEnds = DecoderWindow().pageEnds;
        RequestPage(page);
        ASSERT_TRUE(RunUntil([&] { return DecoderWindow().pageEnds > pageEnds; })) << page;
    }
    QTest::keyClick(frame, Qt::Key_F4);
    ASSERT_TRUE(RunUntil(Disconnected));
    const std::vector<PlayedPage> played = Playback(path);
    size_t wide = played.size();
    for (size_t k = 0; k < played.size(); ++k)
        if (played[k].columns == 80) wide = k;
    ASSERT_LT(wide, played.size()) << "the recording holds the 80-column page";
    const size_t narrow = wide + 1;
    ASSERT_LT(narrow, played.size());
    ASSERT_EQ(played[narrow].columns, 40);

    FreshPage();
    Sys().fileMasks[MASK_PROT] = home.string() + "/*.PRO";
    test::WhenDialog("Protokoll darstellen...", [&](QDialog* dialog) {
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        QTest::keyClicks(name, "sitzung.PRO");
        QTest::keyClick(name, Qt::Key_Return);
    });
    QAction* show = Item("&Darstellen...");
    ASSERT_NE(show, nullptr);
    show->trigger();
    QDialog* browser = ReadBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(ProtocolFileName(), path) << "and the protocol plays beside it";
    // The keyboard stays with the page: the space bar shows the next page and types nothing into the search.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), frame);
    const size_t pageEnds = DecoderWindow().pageEnds;
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, Qt::Key_Space);
    EXPECT_TRUE(RunUntil([&] { return DecoderWindow().pageEnds > pageEnds; }));
    EXPECT_EQ(test::Control<QLineEdit>(browser, BROWSER_WORD)->text(), "");

    ClickPicture(browser, int(wide));
    EXPECT_EQ(LastColumn(), 79);
    EXPECT_EQ(ShownNow(), played[wide].shown);
    EXPECT_EQ(plat->Widget(TGT_DECODER)->width(), 80 * RenderCellWidth()) << "the main window laid out for 80 columns";
    ClickPicture(browser, int(narrow));
    EXPECT_EQ(ShownNow(), played[narrow].shown);
    EXPECT_EQ(plat->Widget(TGT_DECODER)->width(), 40 * RenderCellWidth());

    // A dial ends the playback and its browser: a click there would put a recorded page over the service's.
    QTest::keyClick(frame, Qt::Key_F3);
    EXPECT_TRUE(RunUntil([] { return !BrowserOpen() && Browser() == nullptr; })) << "the browser stayed open";
    EXPECT_TRUE(RunUntil([] { return AppStatus().connectionState == CONN_CONNECTED; }));
    QTest::keyClick(frame, Qt::Key_F4);
    EXPECT_TRUE(RunUntil(Disconnected));
}

}  // namespace
}  // namespace kvd
