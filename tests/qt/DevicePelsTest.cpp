// The page on a display of 1, 1.5 or 2 device pels to the window's pel (QT_SCALE_FACTOR, see
// CMakeLists.txt): drawn at the display's own resolution with the fonts of that cell size, and
// shown by Qt pel for pel; the mouse still speaks in window pels. KVD_UPDATE_GOLDEN=1 writes the
// references anew; look at every changed one before committing it.
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "app/core/DecoderWindowProc.h"
#include "app/core/MainWindow.h"
#include "decoder/CeptParser.h"
#include "decoder/Decoder.h"
#include "decoder/DecoderScreen.h"
#include "decoder/render/PageRenderer.h"
#include "decoder/render/PngFile.h"
#include "decoder/render/ScreenText.h"
#include "pages/ClipRegion.h"
#include "tests/qt/QtFixture.h"

#include <QScreen>
#include <QWindow>

namespace kvd {
namespace {

struct DevicePels : ShellFixture {
    void ShowPage(const std::string& page)
    {
        std::ifstream in(std::string(KVD_PAGES_DIR) + "/" + page, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ASSERT_FALSE(bytes.empty()) << page;
        LogoOff();
        DecoderFeed(TheDecoder(), bytes.data(), bytes.size(), FRAME_OUTSIDE);
        QApplication::processEvents();
    }
    // The cell where a word of the page starts.
    static bool FindWord(const std::string& word, int& column, int& row)
    {
        for (row = 0; row <= LastRow(); ++row) {
            column = int(ScreenText({0, row, LastColumn(), row}, 0).find(word));
            if (column >= 0) return true;
        }
        return false;
    }
};

// At one device pel to the pel the page is the renderer's own reference.
std::string RatioName(double ratio) { return ratio == 2 ? "_ratio2" : ratio == 1.5 ? "_ratio1_5" : ""; }

TEST_F(DevicePels, ThePageIsDrawnAtTheDisplaysResolutionAndShownPelForPel)
{
    const double ratio = PageRatio(plat->Widget(TGT_DECODER)->devicePixelRatioF());
    QWidget* client = plat->Widget(TGT_MAIN_CLIENT);
    frame->resize(700, 600 + (frame->height() - client->height()));
    QApplication::processEvents();
    ASSERT_EQ(MainWindowLayout().step, 5);
    QWidget* decoder = plat->Widget(TGT_DECODER);
    ASSERT_EQ(decoder->size(), QSize(480, 480));
    EXPECT_EQ(RenderPelRatio(), ratio);
    EXPECT_EQ(WindowSurface().width, int(std::lround(480 * ratio)));
    EXPECT_EQ(WindowSurface().height, int(std::lround(480 * ratio)));
    EXPECT_EQ(RenderCellWidth(), int(12 * ratio)) << "the font of the device cell";
    EXPECT_EQ(RenderCellHeight(), int(20 * ratio));

    ShowPage("pconline-1993/01PC.CPT");
    const RasterSurface& drawn = WindowSurface();
    const std::string reference = std::string(KVD_TEST_GOLDEN_DIR) + "/pc_container" + RatioName(ratio) + ".png";
    if (std::getenv("KVD_UPDATE_GOLDEN")) {
        ASSERT_EQ(WritePng(drawn, reference), 1);
    }
    RasterSurface expected;
    ASSERT_EQ(ReadPng(reference, expected), 1) << reference;
    EXPECT_TRUE(expected.width == drawn.width && expected.height == drawn.height && expected.pels == drawn.pels)
        << "the page differs from " << reference;

    // What Qt shows is the surface, not a scaled copy of it.
    const QImage shown = decoder->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(drawn.width, drawn.height));
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            differing += (shown.pixel(x, y) & 0xFFFFFF) != PelAt(drawn, x, drawn.height - 1 - y);
    EXPECT_EQ(differing, 0);

    // A double click in window pels finds the word under it on the device-pel page.
    OpenLine line;
    int column = 0, row = 0;
    ASSERT_TRUE(FindWord("Hardware", column, row));
    QTest::mouseDClick(decoder, Qt::LeftButton, Qt::NoModifier, WindowPel(column, row));
    QApplication::processEvents();
    EXPECT_EQ(line.Sent(), "Hardware");

    // Marking the word with the mouse gives the clip region its cells on the surface.
    QTest::mousePress(decoder, Qt::LeftButton, Qt::NoModifier, WindowPel(column, row));
    QTest::mouseMove(decoder, WindowPel(column + 7, row));
    QTest::mouseRelease(decoder, Qt::LeftButton, Qt::NoModifier, WindowPel(column + 7, row));
    const int w = RenderCellWidth(), h = RenderCellHeight();
    const PelRect marked = ClipCellRect();
    EXPECT_EQ((std::array{marked.x, marked.y, marked.width, marked.height}),
              (std::array{column * w, (LastRow() - row) * h, 8 * w, h}));
}

// Under two offscreen displays of 1 and 2 device pels to the pel (TwoScreens.json, see
// CMakeLists.txt) a frame moved to the other display lays the page out anew for it.
TEST_F(DevicePels, AFrameMovedToADisplayOfAnotherRatioLaysThePageOutAnew)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2) GTEST_SKIP() << "one display";
    QWindow* window = frame->windowHandle();
    ASSERT_NE(window, nullptr);
    for (QScreen* screen : {screens[1], screens[0]}) {
        const double ratio = PageRatio(screen->devicePixelRatio());
        window->setScreen(screen);
        ASSERT_TRUE(RunUntil([&] { return RenderPelRatio() == ratio; })) << "ratio " << ratio;
        EXPECT_EQ(WindowSurface().width, int(std::lround(MainWindowLayout().decoder.w * ratio)));
    }
}

}  // namespace
}  // namespace kvd
