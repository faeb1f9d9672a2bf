// Pages drawn as the decoder window shows them, compared pel by pel with the references in
// golden/. KVD_UPDATE_GOLDEN=1 writes the references anew; look at every changed one before
// committing it.
#include "tests/render/RenderTestSupport.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "decoder/CeptCodes.h"
#include "decoder/DecoderSink.h"
#include "decoder/render/PageRenderer.h"
#include "decoder/render/PngFile.h"
#include "tools/simulator/CeptPage.h"

namespace kvd {
namespace {

// A window size in pels for 40 columns and 24 rows, with the identifier of the first face of the
// group that fills it. The three belong together: 480 by 480 needs cells of 480 / 40 = 12 by 480 /
// 24 = 20 pels, which font 25 has. A size with another group's font would not tile the window.
struct LayoutFor {
    int width, height, font;
};

// In cells these are 6 by 10, 12 by 10, 12 by 20 and 24 by 28 pels, from the smallest of the ten
// steps to the largest.
constexpr LayoutFor kStep0 = {240, 240, 7}, kStep3 = {480, 240, 1}, kStep5 = {480, 480, 25}, kStep9 = {960, 672, 49};

// The layout of the case being drawn. It is global because LayOut is handed to the decoder as a
// callback that receives the column count and nothing else. The test sets it before it initialises
// the decoder for a case.
LayoutFor g_layout = kStep5;

// The main window lays an 80-column page out twice as wide.
void LayOut(int columns) { SetPageLayout(g_layout.width * (columns == 80 ? 2 : 1), g_layout.height, g_layout.font); }

// Own fixtures, one feature each: the sizes in parallel mode, the character sets (serial mosaics
// over two rows, smooth mosaics through SO, line drawing through SS3, the supplementary set and
// accented letters in the right half), serial and parallel colours; each starts with a full reset.
const std::string kSizes = CeptPage()
                               .ResetParallel()
                               .ClearScreen()
                               .At(0, 0)
                               .Fg(Colour::Yellow)
                               .Text("normal")
                               .At(2, 0)
                               .Size(CharSize::DoubleHeight)
                               .Fg(Colour::Red)
                               .Text("hoch")
                               .Size(CharSize::Normal)
                               .Text(" ")
                               .Size(CharSize::DoubleWidth)
                               .Fg(Colour::Magenta)
                               .Text("breit")
                               .Size(CharSize::Normal)
                               .At(5, 0)
                               .Size(CharSize::DoubleSize)
                               .Fg(Colour::Cyan)
                               .Text("gross")
                               .Size(CharSize::Normal)
                               .At(7, 0)
                               .Underline(true)
                               .Fg(Colour::White)
                               .Text("unterstrichen")
                               .Underline(false)
                               .Bytes();
// Row 1 starts at column 7, right below the end of "Mosaik:", so its colour code and seven full
// blocks stand exactly under the colour code and seven mosaics of row 0. Moved by a column, the
// two rows would no longer show whether mosaics join from one row to the next.
const std::string kSets = CeptPage()
                              .ResetSerial()
                              .ClearScreen()
                              .At(0, 0)
                              .Text("Mosaik:")
                              .MosaicFg(Colour::White)
                              .Codes("\x7f\x7f#,5j\x7f")
                              .At(1, 7)
                              .MosaicFg(Colour::White)
                              .Codes(std::string(7, '\x7f'))
                              .At(2, 0)
                              .Text("Glatt: ")
                              .ShiftOut()
                              .Codes("@AEU_")
                              .ShiftIn()
                              .At(3, 0)
                              .Text("Linien: ")
                              .SingleShift3("RQXQS")
                              .At(4, 0)
                              .Text("Zusatz: äöüÄß £$ éàç")
                              .Bytes();
// NewBackground takes the foreground colour of that moment, so blue or magenta is set first and
// white for the letters only after it. Row 4 goes over to parallel attributes, under which
// inversion and concealment are switched on and off between words without taking up a cell.
const std::string kColours = CeptPage()
                                 .ResetSerial()
                                 .ClearScreen()
                                 .At(0, 0)
                                 .Fg(Colour::Red)
                                 .Text("rot")
                                 .Fg(Colour::Green)
                                 .Text("grün")
                                 .Fg(Colour::Yellow)
                                 .Text("gelb")
                                 .Fg(Colour::Blue)
                                 .NewBackground()
                                 .Fg(Colour::White)
                                 .Text("blau")
                                 .Fg(Colour::Magenta)
                                 .NewBackground()
                                 .Fg(Colour::White)
                                 .Text("magenta")
                                 .BlackBackground()
                                 .Fg(Colour::Cyan)
                                 .Text("cyan")
                                 .At(2, 0)
                                 .RowColour(Colour::Blue)
                                 .Fg(Colour::White)
                                 .Text("Zeilenfarbe blau")
                                 .At(4, 0)
                                 .Parallel()
                                 .Fg(Colour::Yellow)
                                 .Inverted(true)
                                 .Text("invertiert")
                                 .Inverted(false)
                                 .Text(" ")
                                 .Conceal()
                                 .Text("verborgen")
                                 .StopConceal()
                                 .Text(" sichtbar")
                                 .Bytes();

// The umlauts of the supplementary set, through SS2 and in the right half, beside the composed ones.
const std::string kUmlauts = CeptPage()
                                 .ResetSerial()
                                 .ClearScreen()
                                 .At(1, 0)
                                 .Text("M")
                                 .SingleShift2("[")
                                 .Text("NCHEN ")
                                 .SingleShift2("VWXYZ[")
                                 .At(2, 0)
                                 .Right("VWXYZ[")
                                 .Text(" äöüÄÖÜ")
                                 .Bytes();

// Every printable character of the four sets, 32 to a row, and a row of accented letters; the
// marks of the supplementary set are shown on their own (mark and space).
std::string Chart()
{
    // The shift is kept as a pointer to a member of the page builder, so that one loop can serve
    // all four sets.
    struct Set {
        const char* label;
        CeptPage& (CeptPage::*invoke)();  // none for G0, which SI puts in GL
    };
    const Set sets[] = {{"G0", nullptr},
                        {"G1", &CeptPage::ShiftOut},
                        {"G2", &CeptPage::LockingShift2},
                        {"G3", &CeptPage::LockingShift3}};
    CeptPage chart;
    // The calls return the page itself, so the result can be dropped here and chart goes on
    // collecting codes in the loop.
    chart.ResetParallel().ClearScreen();
    int row = 1;
    for (const Set& set : sets) {
        // The parts are 0x20 to 0x3F, 0x40 to 0x5F and 0x60 to 0x7F, one row each.
        for (int part = 0; part < 3; ++part, ++row) {
            // A locking shift lasts until another replaces it, so without ShiftIn the labels after
            // the first set would be drawn in the set shown before. Label and blanks take four
            // cells, which puts the characters into columns 4 to 35 in each row.
            chart.At(row, 0).ShiftIn().Text(part == 0 ? set.label : "  ").Text("  ");
            if (set.invoke) (chart.*set.invoke)();
            for (int code = 0x20 + 32 * part; code < 0x40 + 32 * part; ++code) {
                chart.Codes(std::string(1, char(code)));
                // The second character of the label picks out G2. Its codes 0x40 to 0x4F are marks
                // that combine with the character after them, so without the space a mark would
                // have no cell of its own.
                if (set.label[1] == '2' && code >= 0x40 && code <= 0x4F) chart.Codes(" ");
            }
        }
        // Leaves an empty row after each set: they start at rows 1, 5, 9 and 13, and the accented
        // letters come out in row 17.
        ++row;
    }
    // ShiftIn again, as the last set shown leaves G3 in force.
    return chart.At(row, 0).ShiftIn().Text("Akz äöüÄÖÜéèêàçñåčšžÉÀÔÅÇÑŠőąāğżïÍëý").Bytes();
}

// For patterns of more than one code, which the count-and-character constructor of std::string
// cannot repeat: "#," ten times gives 20 codes. With times at 0 the result is empty.
std::string Repeated(std::string_view codes, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i) all += codes;
    return all;
}

// An 80-column page of either height: letters, umlauts, the signs that are hard to draw small,
// block mosaics that must join, smooth mosaics, line drawing across the row, and two DRCS of
// the format's rows in normal, double-height and double-width size.
std::string EightyColumns(int rows, int drcsRows)
{
    // The patterns are 12 columns wide and drcsRows high. The views refer to string literals,
    // which last as long as the program. The second name in this declaration, checker, starts as
    // an empty vector.
    std::vector<std::string_view> frame(size_t(drcsRows), "#..........#"), checker;
    // Closes the frame at top and bottom; both assignments need drcsRows to be at least 1.
    frame.front() = frame.back() = "############";
    // Odd and even rows are shifted by one column, so a pel row doubled, dropped or swapped in
    // scaling shows at once.
    for (int r = 0; r < drcsRows; ++r) checker.push_back(r % 2 ? "#.#.#.#.#.#." : ".#.#.#.#.#.#");
    const int last = rows - 1;
    // Colours take no cell in parallel mode, which lets rows 3 and 4 hold exactly 80 mosaics: row
    // 3 has four runs of 20, the last two as 10 * 2 and 4 * 5 codes. Row 5 is 1 + 78 + 1 line
    // signs. It draws them from G3, so it must come before Designate puts the DRCS there.
    // DrcsHeader comes before the definitions, as it gives the rows they have. Each size is set
    // back to normal before the next is chosen.
    return CeptPage()
        .ResetParallel()
        .Format(80, rows)
        .ClearScreen()
        .DrcsHeader(drcsRows, 2)
        .DefineDrcs('!', frame)
        .DefineDrcs('"', checker)
        .At(0, 0)
        .Text("80 Spalten: ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789")
        .SingleShift2("VWX[")
        .At(1, 0)
        .Text("Wa rum <> ")
        .Right("RS")
        .Text(" ")
        .Right("23")
        .Text(" ")
        .Right("=<")
        .At(1, 46)
        .Text("Ende der Zeile")
        .At(3, 0)
        .ShiftOut()
        .Fg(Colour::Yellow)
        .Codes(std::string(20, '\x5f'))
        .Fg(Colour::Blue)
        .Codes(std::string(20, '\x5f'))
        .Fg(Colour::Red)
        .Codes(Repeated("#,", 10))
        .Fg(Colour::Cyan)
        .Codes(Repeated("@AEU_", 4))
        .At(4, 0)
        .Fg(Colour::Green)
        .Codes(std::string(80, '\x5f'))
        .ShiftIn()
        .At(5, 0)
        .SingleShift3("R" + std::string(78, 'Q') + "S")
        .At(7, 0)
        .ShiftOut()
        .Fg(Colour::White)
        .Codes("5j5j")
        .ShiftIn()
        .Text(" ")
        .Designate(3, CharSet::Drcs)
        .LockingShift3()
        .Fg(Colour::White)
        .Codes("!\"!\"")
        .Size(CharSize::DoubleHeight)
        .Codes("!\"")
        .Size(CharSize::Normal)
        .Size(CharSize::DoubleWidth)
        .Codes("!\"")
        .Size(CharSize::Normal)
        .ShiftIn()
        .At(last, 0)
        .Text("letzte Zeile")
        // Column 70 by the short address form, whose column byte lies past 0x7F there.
        .Codes(std::string{char(cept::US), char(0x41 + last), char(0x41 + 70)})
        .Text("Spalte 80")
        .Bytes();
}

const std::string kChart = Chart();
// Both formats share 240 pel rows: 24 rows of 10 here, 20 rows of 12 below. The DRCS height has to
// follow the row count.
const std::string kEightyBy24 = EightyColumns(24, 10);
const std::string kEightyBy20 = EightyColumns(20, 12);

// Either page or stream is set and the other is null. The name is also the file name of the
// reference, so two cases with one name would share a picture and overwrite it in an update.
struct GoldenCase {
    const char* name;
    const char* page;  // a page of the shared folder, or nullptr
    const std::string* stream;
    LayoutFor layout;
};

// Charts and 80-column pages are repeated at several steps because each step draws with other
// fonts. A new line here needs its reference written first, or reading it fails and ends the test
// before the cases after it.
const GoldenCase kCases[] = {
    {"sizes", nullptr, &kSizes, kStep5},
    {"sets", nullptr, &kSets, kStep5},
    {"colours", nullptr, &kColours, kStep5},
    {"brotkasten", "runme-1996/page_001", nullptr, kStep5},
    {"brotkasten_step0", "runme-1996/page_001", nullptr, kStep0},
    {"pc_container", "pconline-1993/01PC.CPT", nullptr, kStep5},
    {"helpclub_step9", "pconline-1993/03IBM_5.CPT", nullptr, kStep9},
    {"bank", "pconline-1993/15BANK.CPT", nullptr, kStep5},
    {"rathaus", "vtxmanager-1991/rathaus.cpt", nullptr, kStep5},
    {"umlauts", nullptr, &kUmlauts, kStep5},
    {"undefined_drcs", "amiga-1989/3434421a", nullptr, kStep5},
    {"concealed_break_cleared", "vtxmanager-1991/z8180360.cpt", nullptr, kStep5},
    {"chart_step0", nullptr, &kChart, kStep0},
    {"chart_step3", nullptr, &kChart, kStep3},
    {"chart_step5", nullptr, &kChart, kStep5},
    {"chart_step9", nullptr, &kChart, kStep9},
    {"eighty_by_24_step0", nullptr, &kEightyBy24, kStep0},
    {"eighty_by_24_step5", nullptr, &kEightyBy24, kStep5},
    {"eighty_by_24_step9", nullptr, &kEightyBy24, kStep9},
    {"eighty_by_20_step0", nullptr, &kEightyBy20, kStep0},
    {"eighty_by_20_step5", nullptr, &kEightyBy20, kStep5},
    {"eighty_by_20_step9", nullptr, &kEightyBy20, kStep9},
};

// Prefers the stream and otherwise reads the file. A file that cannot be opened gives no bytes
// instead of an error, and the caller takes that as a missing page.
std::vector<uint8_t> PageBytes(const GoldenCase& c)
{
    // The conversion from char to uint8_t keeps codes past 0x7F, such as 0x87 for column 70, even
    // where char is signed.
    if (c.stream) return {c.stream->begin(), c.stream->end()};
    std::ifstream in(std::string(KVD_TEST_PAGES_DIR) + "/" + c.page, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using GoldenPages = RenderTest;

TEST_F(GoldenPages, PagesLookAsTheirReferences)
{
    // The test itself asks for 40 columns only. The doubled width for an 80-column page comes
    // through this callback while the page is fed.
    SetDecoderLayout({.relayout = LayOut});
    // The variable counts as set with any value, even 0 or an empty one.
    const bool update = std::getenv("KVD_UPDATE_GOLDEN") != nullptr;
    for (const GoldenCase& c : kCases) {
        const std::vector<uint8_t> bytes = PageBytes(c);
        if (bytes.empty()) {
            // Not fatal, so the other cases still run. Going on with no bytes would draw an empty
            // page, and an update would store it as the reference.
            ADD_FAILURE() << c.name << ": page missing";
            continue;
        }
        g_layout = c.layout;
        // Done anew for each case, and the layout goes back to 40 columns, since the page before
        // may have left it at 80.
        InitDecoder();
        LayOut(40);
        Feed(bytes);
        // LastRow is asked after feeding because the page itself chooses between 20 and 24 rows.
        RedrawRows(0, LastRow());
        const std::string reference = std::string(KVD_TEST_GOLDEN_DIR) + "/" + c.name + ".png";
        // An update still falls through to the comparison, so the new reference is read back and
        // must give the same pels as the window.
        if (update) {
            ASSERT_EQ(WritePng(WindowSurface(), reference), 1) << reference;
        }
        RasterSurface expected;
        ASSERT_EQ(ReadPng(reference, expected), 1) << reference;
        // The sizes are compared on their own, so that a wrong layout is told apart from wrong
        // drawing.
        EXPECT_EQ(expected.width, WindowSurface().width) << c.name;
        EXPECT_EQ(expected.height, WindowSurface().height) << c.name;
        // Comparing inside EXPECT_TRUE keeps the pel values out of the message and leaves the
        // names of the case and its reference.
        EXPECT_TRUE(expected.pels == WindowSurface().pels) << c.name << " differs from " << reference;
    }
}

}  // namespace
}  // namespace kvd
