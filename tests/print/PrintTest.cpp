// Printing on the headless platform's print system: the printer setup and
// its settings, the print dialog, and what a printout hands the printer.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/core/PrintCommands.h"
#include "common/platform/HeadlessPlatform.h"
#include "common/profile/ProfileFile.h"
#include "decoder/CeptParser.h"
#include "decoder/Decoder.h"
#include "decoder/DecoderScreen.h"
#include "decoder/RowSummaries.h"
#include "decoder/render/OffscreenRenderer.h"
#include "decoder/render/PageRenderer.h"
#include "pages/ClipRegion.h"
#include "pages/print/PrintPage.h"
#include "pages/print/PrinterSetup.h"
#include "resources/MessageTable.h"
#include "settings/SystemSettings.h"
#include "tests/profile/ProfileTestFiles.h"

namespace kvd {
namespace {

namespace fs = std::filesystem;

// A job properties block of the shape drivers keep: length, version, device name.
std::vector<uint8_t> Block(const std::string& device, uint8_t mark)
{
    // The mark in the last byte tells two blocks of one device apart. A device name may have at
    // most 70 bytes, so that it stays zero-terminated and clear of the mark.
    std::vector<uint8_t> b(80, 0);
    b[0] = 80;
    b[4] = 1;
    std::copy(device.begin(), device.end(), b.begin() + 8);
    b[79] = mark;
    return b;
}

// Paper size in millimetres, printable area in tenths: 200 by 287 mm of the 210 by 297 mm sheet.
PrintForm A4() { return {"A4", "iso_a4_210x297mm", 210, 297, 2000, 2870}; }

// Gives each test two queues, two forms and an empty 480 by 250 page, with the settings file
// inside the test's own folder. The clip region is global and is reset here, or one test's
// selection would carry into the next. TearDown unhooks the platform because plat dies with the
// fixture.
class PrintTest : public ProfileFolder {
protected:
    void SetUp() override
    {
        ProfileFolder::SetUp();
        SetPlatform(&plat);
        Sys().programDir = folder.string() + "/";
        Sys().iniFile = Path("KORVEL.INI");
        plat.printQueues = {{"Laser", "Laserdrucker", "CUPS.Laser", "Laser", Block("Laser", 1)},
                            {"PDF", "PDF-Drucker", "CUPS.PDF", "PDF", Block("PDF", 1)}};
        plat.printForms = {A4(), {"Letter", "na_letter_8.5x11in", 216, 279, 2060, 2700}};
        ASSERT_EQ(OpenOffscreenRenderer(KVD_TEST_PROGRAM_DIR, renderer), 0);
        InitDecoder();
        ASSERT_EQ(SetPageLayout(480, 250, 1), 1);
        TheClipRegion() = ClipRegion{};
    }
    void TearDown() override
    {
        CloseOffscreenRenderer(renderer);
        SetPlatform(nullptr);
        ProfileFolder::TearDown();
    }
    // The default "-" tells a key that was never written from an empty one.
    std::string Option(const char* key) { return PrintOption(key, "-"); }
    void WriteRow(int row, const std::string& text)
    {
        // Cells are filled directly, without the decoder, and reported one by one before the row
        // is drawn. The uint8_t cast keeps codes above 0x7F from being sign-extended.
        for (size_t i = 0; i < text.size(); ++i) {
            SetW1(CellAt(row, int(i)), kW1Code, uint32_t(uint8_t(text[i])));
            CellWritten(row, int(i));
        }
        DrawRow(row);
    }

    HeadlessPlatform plat;
    OffscreenRenderer renderer;
};

TEST_F(PrintTest, TheFirstQueueIsChosenWithoutAPrinterNameAndKeptAtTheEnd)
{
    PrinterSetup setup;
    ASSERT_TRUE(OpenPrinterSetup(setup));
    EXPECT_EQ(setup.selected, 0);
    EXPECT_EQ(setup.printerName, "Laserdrucker");
    // Closing the setup is what the test expects to store the choice, the default margin and the
    // job properties.
    ClosePrinterSetup(setup);
    EXPECT_EQ(Option("PRINTERNAME"), "Laserdrucker");
    EXPECT_EQ(Option("L-RAND"), "20");
    // The length is given because the block holds zero bytes, which would end a plain C string
    // early.
    EXPECT_EQ(Slurp(Path("PRINTER.DEF")), std::string(reinterpret_cast<const char*>(Block("Laser", 1).data()), 80));
}

TEST_F(PrintTest, MarginsAboveTheLimitBecomeTwenty)
{
    // Values too large fall back to 20 and are not cut to the limit: with a limit of 400, 399
    // stays and 401 becomes 20.
    SetPrintOption("L-RAND", "250");
    SetPrintOption("O-RAND", "300");
    PrinterSetup setup;
    ASSERT_TRUE(OpenPrinterSetup(setup));
    EXPECT_EQ(setup.leftMargin, 20);
    EXPECT_EQ(setup.topMargin, 20);
    EXPECT_EQ(SaneMargin(399, 400), 399);
    EXPECT_EQ(SaneMargin(401, 400), 20);
}

TEST_F(PrintTest, SavedJobPropertiesReplaceTheQueuesOnlyForTheSameDevice)
{
    SetPrintOption("PRINTERNAME", "PDF-Drucker");
    // Differs from the queue's own block only in the mark, 7 instead of 1.
    const std::vector<uint8_t> saved = Block("PDF", 7);
    Spit(Path("PRINTER.DEF"), std::string(saved.begin(), saved.end()));
    PrinterSetup setup;
    ASSERT_TRUE(OpenPrinterSetup(setup));
    EXPECT_EQ(setup.selected, 1);
    EXPECT_EQ(setup.queues[1].jobProperties, saved);

    const std::vector<uint8_t> other = Block("Laser", 7);
    Spit(Path("PRINTER.DEF"), std::string(other.begin(), other.end()));
    // Opening again into the same setup must refill the queues, or the block with mark 7 from the
    // first round would still be there.
    ASSERT_TRUE(OpenPrinterSetup(setup));
    EXPECT_EQ(setup.queues[1].jobProperties, Block("PDF", 1));
}

TEST_F(PrintTest, PictureGeometryInTenthsOfAMillimetre)
{
    PrintForm form = A4();
    PrintBox box{};
    // 2000 units wide, 20 mm margins, a 480 x 250 picture with its aspect kept.
    ASSERT_TRUE(PictureBox(form, 20, 20, 480, 250, true, box));
    // The margins take 200 units on each side: 2000 - 400 = 1600 wide, and 1600 * 250 / 480 = 833
    // high. y counts from the bottom of the printable area, so the upper edge lies at 2870 - 200 =
    // 2670 and y is 1837.
    EXPECT_EQ(box.x, 200);
    EXPECT_EQ(box.w, 1600);
    EXPECT_EQ(box.h, 833);
    EXPECT_EQ(box.y + box.h, 2870 - 200);
    ASSERT_TRUE(PictureBox(form, 20, 20, 480, 250, false, box));
    // Without the aspect the box reaches down to the bottom edge; only the top margin is taken
    // off.
    EXPECT_EQ(box.y, 0);
    EXPECT_EQ(box.h, 2670);
    // Two margins of 200 use up all 400 units, leaving no width for a picture.
    form.printableWidth = 400;
    EXPECT_FALSE(PictureBox(form, 20, 20, 480, 250, true, box));
    int x = 0, y = 0;
    EXPECT_FALSE(TextStart({"klein", "", 10, 10, 100, 100}, 20, 20, x, y));
}

TEST_F(PrintTest, AClipRegionOfFiveByThreeCellsPrintsThreeLinesOfFive)
{
    for (int row = 0; row < 5; ++row) WriteRow(row, "Zeile" + std::to_string(row) + "abcdefghij");
    // Column comes before row, and both corners belong to the region: columns 2 to 6 of rows 1 to
    // 3, so "Zeile1abcdefghij" gives "ile1a".
    ClipStartAtCell(TGT_DECODER, 2, 1, false);
    ClipDragToCell(6, 3);
    ClipEnd();
    ASSERT_EQ(PrintText(0), 0);
    ASSERT_EQ(plat.printed.size(), 1u);
    const PrintDocument& d = plat.printed[0].document;
    EXPECT_EQ(d.lines, (std::vector<std::string>{"ile1a", "ile2a", "ile3a"}));
    EXPECT_EQ(d.x, 200);
    EXPECT_EQ(d.y, 2870 - 200);
    EXPECT_EQ(plat.printed[0].form, "A4");
}

TEST_F(PrintTest, ConcealedCellsPrintAsBlanksWhileTheWindowHidesThem)
{
    // The literal is split because "\x0c" would otherwise take the following "A" as another hex
    // digit. "Antwort:" fills columns 0 to 7, the conceal code \x98 takes column 8 and "Geheim"
    // columns 9 to 14, hence the drag to 14.
    const std::string page =
        "\x0c"
        "Antwort:\x98"
        "Geheim";
    DecoderFeed(TheDecoder(), reinterpret_cast<const uint8_t*>(page.data()), page.size(), FRAME_OUTSIDE);
    ClipStartAtCell(TGT_DECODER, 0, 0, false);
    ClipDragToCell(14, 0);
    ClipEnd();
    ASSERT_EQ(PrintText(0), 0);
    // The printout follows the window's reveal state: hidden, the line ends in seven blanks;
    // revealed, only the code's own cell stays blank. The second toggle undoes the first.
    ToggleReveal();
    ASSERT_EQ(PrintText(0), 0);
    ToggleReveal();
    ASSERT_EQ(plat.printed.size(), 2u);
    EXPECT_EQ(plat.printed[0].document.lines, std::vector<std::string>{"Antwort:       "});
    EXPECT_EQ(plat.printed[1].document.lines, std::vector<std::string>{"Antwort: Geheim"}) << "revealed";
}

TEST_F(PrintTest, APictureOfTheWholePageKeepsItsPels)
{
    WriteRow(0, "Bildschirmtext");
    ASSERT_EQ(PrintGraphic(PRINT_WHOLE_PAGE | PRINT_KEEP_ASPECT), 0);
    ASSERT_EQ(plat.printed.size(), 1u);
    const HeadlessPlatform::PrintedPage& p = plat.printed[0];
    EXPECT_EQ(p.picture.width, WindowSurface().width);
    EXPECT_EQ(p.picture.height, WindowSurface().height);
    EXPECT_EQ(p.document.w, 1600);
    // Same whole-number division as for the box, with the surface's real size in place of fixed
    // numbers.
    EXPECT_EQ(p.document.h, 1600 * p.picture.height / p.picture.width);
}

TEST_F(PrintTest, FailuresOfThePrintSystemGiveTheirMessages)
{
    struct Case {
        int status, message;
    };
    const Case cases[] = {{PRINT_NO_MEMORY, 97}, {PRINT_ACCESS_DENIED, 98}, {PRINT_SPOOLER_DOWN, 96},
                          {PRINT_NO_QUEUE, 100}, {PRINT_NO_CONTEXT, 101},   {PRINT_FAILED, 99}};
    for (const Case& c : cases) {
        // PRINT_FAILED is raised by the printing of the page itself, so printStatus has to stay OK
        // for that case; the other codes go through printStatus.
        plat.printStatus = c.status == PRINT_FAILED ? PRINT_OK : c.status;
        plat.printPageStatus = c.status == PRINT_FAILED ? PRINT_FAILED : PRINT_OK;
        plat.messageBoxes.clear();
        RunPrintRequest(kPrintTextRequest, PRINT_WHOLE_PAGE);
        ASSERT_EQ(plat.messageBoxes.size(), 1u) << c.status;
        EXPECT_EQ(plat.messageBoxes[0].text, KvdMessageText(c.message)) << c.status;
    }
}

TEST_F(PrintTest, ThePrintDialogKeepsItsChoicesAndPostsTheRequest)
{
    // The script is queued first because PrintCommand runs the dialog before it returns.
    plat.dialogScripts[186].push_back([](HeadlessDialog& d) {
        EXPECT_EQ(d.ControlText(201), "Laserdrucker");
        EXPECT_EQ(d.ListItemText(202, 0), "Letter") << "forms listed in reverse order";
        EXPECT_FALSE(d.ControlEnabled(208)) << "no clip region";
        d.ListSelect(202, -1);
        // Refused with message 102, and the dialog stays open for the second attempt.
        d.Press(1);
        EXPECT_FALSE(d.dismissed) << "no form chosen";
        // A4 is the first form of the queue and so, in the reversed list, entry 1.
        d.ListSelect(202, 1);
        d.SetControlText(203, "15");
        d.SetControlValue(206, 1);
        d.SetControlValue(207, 0);
        d.Press(1);
    });
    PrintCommand();
    ASSERT_EQ(plat.messageBoxes.size(), 1u);
    EXPECT_EQ(plat.messageBoxes[0].text, KvdMessageText(102));
    EXPECT_EQ(Option("FORMULARNAME"), "A4");
    EXPECT_EQ(Option("DRUCKART"), "GRAFIK");
    EXPECT_EQ(Option("ASPECT_RATIO"), "STRETCHEN");
    EXPECT_EQ(Option("L-RAND"), "15");
    // The dialog only posts the request; it shows up in dispatched once the messages are pumped.
    // p1 lacks PRINT_KEEP_ASPECT because stretching was chosen.
    plat.PumpMessages();
    ASSERT_FALSE(plat.dispatched.empty());
    EXPECT_EQ(plat.dispatched.back().msg, kPrintGraphicRequest);
    EXPECT_EQ(plat.dispatched.back().p1, PRINT_WHOLE_PAGE);
}

TEST_F(PrintTest, ConfiguringChangesTheJobPropertiesThatAreKept)
{
    // Byte 79 is the mark set by Block, so 9 in the saved file proves that the edited block was
    // kept and not the queue's original 1.
    plat.editJobProperties = [](PrintQueue& q) { q.jobProperties[79] = 9; };
    plat.dialogScripts[100].push_back([](HeadlessDialog& d) {
        // This list is reversed too: the second queue stands at entry 0.
        ASSERT_EQ(d.ListItemText(101, 0), "PDF-Drucker");
        d.ListSelect(101, 0);
        d.Press(103);
        d.Press(1);
    });
    PrinterSetupCommand();
    EXPECT_EQ(Option("PRINTERNAME"), "PDF-Drucker");
    EXPECT_EQ(uint8_t(Slurp(Path("PRINTER.DEF"))[79]), 9);
}

}  // namespace
}  // namespace kvd
