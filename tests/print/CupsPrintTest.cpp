// The real print system: a CUPS scheduler of the test's own with a PDF
// printer; what reaches it is rasterised with pdftoppm and looked at.
#include <gtest/gtest.h>

#include <QImage>
#include <chrono>
#include <set>
#include <thread>

#include "app/qt/QtPlatform.h"
#include "tests/print/CupsServer.h"
#include "tests/profile/ProfileTestFiles.h"

namespace kvd {
namespace {

namespace fs = std::filesystem;

std::set<fs::path> PdfFiles()
{
    std::set<fs::path> files;
    std::error_code e;
    for (const auto& entry : fs::directory_iterator(CupsServer::OutputFolder(), e))
        if (entry.path().extension() == ".pdf") files.insert(entry.path());
    return files;
}

// The new PDF of the printout with this title once the scheduler has finished
// the job, or "" after two minutes. Other processes may print to the same
// folder at the same time, through schedulers of their own.
fs::path NewPdf(const std::set<fs::path>& before, const std::string& title)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (std::chrono::steady_clock::now() < end) {
        if (CupsServer::JobsDone())
            for (const fs::path& p : PdfFiles())
                if (!before.count(p) && p.filename().string().find(title) != std::string::npos) return p;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return {};
}

// A title no earlier printout had, so that its PDF is a new file.
std::string UniqueTitle(const char* what)
{
    static int n = 0;
    return std::string(what) + "-" + std::to_string(getpid()) + "-" + std::to_string(++n);
}

// The first page at 50 dots per inch.
QImage Rasterise(const fs::path& pdf, const fs::path& folder)
{
    const std::string out = (folder / "seite").string();
    if (std::system(("pdftoppm -r 50 -png -f 1 -l 1 -singlefile '" + pdf.string() + "' '" + out + "'").c_str()) != 0)
        return {};
    return QImage(QString::fromStdString(out + ".png")).convertToFormat(QImage::Format_RGB32);
}

class CupsPrintTest : public ProfileFolder {
protected:
    void SetUp() override
    {
        ProfileFolder::SetUp();
        server = std::make_unique<CupsServer>(folder / "cups");
        ASSERT_TRUE(server->Running()) << server->Log();
        SetPlatform(&platform);
    }
    void TearDown() override
    {
        SetPlatform(nullptr);
        server.reset();
        // Every document this process printed goes; other processes may be printing beside it.
        const std::string mine = "-" + std::to_string(getpid()) + "-";
        for (const fs::path& p : PdfFiles())
            if (p.filename().string().find(mine) != std::string::npos) fs::remove(p);
        ProfileFolder::TearDown();
    }
    // The PDF queue and its A4 form.
    void Queue(PrintQueue& queue, PrintForm& form)
    {
        std::vector<PrintQueue> queues;
        ASSERT_EQ(platform.ListPrintQueues(queues), PRINT_OK);
        ASSERT_EQ(queues.size(), 1u);
        queue = queues[0];
        EXPECT_EQ(queue.name, "PDF");
        ASSERT_GE(queue.jobProperties.size(), 4u);
        EXPECT_EQ(queue.jobProperties[0], queue.jobProperties.size());
        std::vector<PrintForm> forms;
        ASSERT_EQ(platform.ListPrintForms(queue, forms), PRINT_OK);
        for (const PrintForm& f : forms)
            if (f.widthMm == 210 && f.heightMm == 297) form = f;
        ASSERT_EQ(form.widthMm, 210) << "an A4 form";
    }

    // Prints the document and rasterises the first page of the PDF that comes out.
    void PrintedPage(const PrintQueue& queue, const PrintForm& form, const PrintDocument& document, QImage& page)
    {
        const auto before = PdfFiles();
        ASSERT_EQ(platform.PrintPage(queue, form, document), PRINT_OK);
        const fs::path pdf = NewPdf(before, document.title);
        ASSERT_FALSE(pdf.empty()) << server->Log();
        page = Rasterise(pdf, folder);
        fs::remove(pdf);
        ASSERT_FALSE(page.isNull());
    }

    QtPlatform platform;
    std::unique_ptr<CupsServer> server;
};

TEST_F(CupsPrintTest, APictureLandsOnThePageWhereTheMarginsPutIt)
{
    PrintQueue queue;
    PrintForm form;
    Queue(queue, form);
    // Left half red, right half blue.
    Rgb24Picture picture{480, 250, std::vector<uint8_t>(480 * 250 * 3)};
    for (int y = 0; y < 250; ++y)
        for (int x = 0; x < 480; ++x) {
            uint8_t* p = &picture.rgb[size_t(y * 480 + x) * 3];
            p[x < 240 ? 0 : 2] = 255;
        }
    // 20 mm from the left of the printable area, the width less both margins.
    const int left = 200, width = form.printableWidth - 2 * left, height = width * 250 / 480;
    const PrintDocument document{
        UniqueTitle("KVD-Bildtest"), &picture, left, form.printableHeight - 200 - height, width, height, {}};
    QImage page;
    ASSERT_NO_FATAL_FAILURE(PrintedPage(queue, form, document, page));
    const double perMm = page.width() / 210.0;
    const int hardLeft = int((210 * 10 - form.printableWidth) / 20.0 * perMm);
    const int hardTop = int((297 * 10 - form.printableHeight) / 20.0 * perMm);
    auto at = [&](double xMm, double yMm) {
        return QColor(page.pixel(int(xMm * perMm) + hardLeft, int(yMm * perMm) + hardTop));
    };
    const double pictureMm = width / 10.0;
    EXPECT_GT(at(20 + pictureMm / 4, 20 + 5).red(), 200);
    EXPECT_LT(at(20 + pictureMm / 4, 20 + 5).blue(), 80);
    EXPECT_GT(at(20 + pictureMm * 3 / 4, 20 + 5).blue(), 200);
    EXPECT_LT(at(20 + pictureMm * 3 / 4, 20 + 5).red(), 80);
    EXPECT_GT(at(10, 20 + 5).lightness(), 240) << "the left margin stays white";
    EXPECT_GT(at(20 + pictureMm / 4, 10).lightness(), 240) << "the top margin stays white";
    EXPECT_GT(at(20 + pictureMm / 4, 20 + height / 10.0 + 5).lightness(), 240) << "below the picture";
}

TEST_F(CupsPrintTest, TextLinesStartAtTheTopMargin)
{
    PrintQueue queue;
    PrintForm form;
    Queue(queue, form);
    const PrintDocument document{UniqueTitle("KVD-Texttest"),
                                 nullptr,
                                 200,
                                 form.printableHeight - 300,
                                 0,
                                 0,
                                 {"Bildschirmtext  M\xdc"
                                  "NCHEN",
                                  "Zeile zwei", "Zeile drei"}};
    QImage page;
    ASSERT_NO_FATAL_FAILURE(PrintedPage(queue, form, document, page));
    // Dark pels in the band of the three lines, none below it.
    const double perMm = page.width() / 210.0;
    auto darkRows = [&](double fromMm, double toMm) {
        int rows = 0;
        for (int y = int(fromMm * perMm); y < int(toMm * perMm) && y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (QColor(page.pixel(x, y)).lightness() < 128) {
                    ++rows;
                    break;
                }
        return rows;
    };
    EXPECT_GE(darkRows(20, 45), 6);
    EXPECT_EQ(darkRows(60, 290), 0);
}

// The first form, chosen while the settings name none, is the size the printer is set to; the PDF
// printer's own is A4, as a German system's pages are printed.
TEST_F(CupsPrintTest, TheFirstFormIsThePrintersDefaultSize)
{
    const struct {
        const char* setting;
        int widthMm, heightMm;
    } cases[] = {{"", 210, 297}, {"-o media-default=na_letter_8.5x11in", 216, 279}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        if (*c.setting) {
            ASSERT_EQ(server->Run(std::string("lpadmin -p PDF ") + c.setting), 0);
        }
        std::vector<PrintQueue> queues;
        ASSERT_EQ(platform.ListPrintQueues(queues), PRINT_OK);
        std::vector<PrintForm> forms;
        ASSERT_EQ(platform.ListPrintForms(queues[0], forms), PRINT_OK);
        EXPECT_EQ(forms[0].widthMm, c.widthMm) << forms[0].name;
        EXPECT_EQ(forms[0].heightMm, c.heightMm) << forms[0].name;
    }
}

TEST_F(CupsPrintTest, ARejectingPrinterAndAStoppedSchedulerAreTold)
{
    PrintQueue queue;
    PrintForm form;
    Queue(queue, form);
    ASSERT_EQ(server->Run("cupsreject PDF"), 0);
    const PrintDocument document{"KVD abgewiesen", nullptr, 200, 2000, 0, 0, {"x"}};
    EXPECT_EQ(platform.PrintPage(queue, form, document), PRINT_FAILED);
    server.reset();
    std::vector<PrintQueue> queues;
    setenv("CUPS_SERVER", (folder / "cups" / "run" / "cups.sock").c_str(), 1);
    cupsSetServer((folder / "cups" / "run" / "cups.sock").c_str());
    EXPECT_EQ(platform.ListPrintQueues(queues), PRINT_SPOOLER_DOWN);
    unsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
}

}  // namespace
}  // namespace kvd
