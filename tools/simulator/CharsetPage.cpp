// Page 3: the four character sets, letters with diacritical marks, and a logo of redefinable characters.
#include "tools/simulator/PageParts.h"
#include "tools/simulator/ServicePages.h"

#include <array>

namespace kvd {

namespace {

// Letters of the logo, five by eight, drawn at twice that size into the 12 × 10 character cells.
const std::array<std::array<const char*, 8>, 3> kLogoLetters = {{
    {"#...#", "#..#.", "#.#..", "##...", "##...", "#.#..", "#..#.", "#...#"},
    {"#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#..", "..#.."},
    {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "#...#", "####."},
}};

constexpr int kLogoColumns = 3, kLogoRows = 2;

// Pixel values are DRCS colours: 0 background, 1 underline, 2 shadow, 3 letter.
std::vector<std::string> LogoArt()
{
    std::vector<std::string> art(kLogoRows * 10, std::string(kLogoColumns * 12, '0'));
    auto letterPixel = [](int x, int y) {
        const int letter = x / 12, lx = (x % 12 - 1) / 2, ly = (y - 2) / 2;
        return x % 12 >= 1 && x % 12 < 11 && y >= 2 && y < 18 && kLogoLetters[letter][ly][lx] == '#';
    };
    for (int y = 0; y < kLogoRows * 10; ++y)
        for (int x = 0; x < kLogoColumns * 12; ++x) {
            if (letterPixel(x, y))
                art[y][x] = '3';
            else if (x > 0 && y > 0 && letterPixel(x - 1, y - 1))
                art[y][x] = '2';
            else if (y == 19 && x >= 1 && x < kLogoColumns * 12 - 1)
                art[y][x] = '1';
        }
    return art;
}

// Codes from..to of the set in GL, with a space after each non-spacing mark so that it shows alone.
void CodeRange(CeptPage& page, int from, int to, bool marks)
{
    for (int code = from; code <= to; ++code) {
        page.Codes(std::string(1, static_cast<char>(code)));
        if (marks && code >= 0x41 && code <= 0x4F) page.Codes(" ");
    }
}

void SetRows(CeptPage& page)
{
    page.At(5, 1).Fg(Colour::Cyan).Text("G0");
    page.At(5, 5);
    CodeRange(page, 0x20, 0x3F, false);
    page.At(6, 5);
    CodeRange(page, 0x40, 0x5F, false);
    page.At(7, 5);
    CodeRange(page, 0x60, 0x7F, false);
    page.At(9, 1).Fg(Colour::Cyan).Text("G2");
    page.At(9, 5).LockingShift2();
    CodeRange(page, 0x20, 0x3F, false);
    page.At(10, 5);
    CodeRange(page, 0x41, 0x5F, true);
    page.At(11, 5);
    CodeRange(page, 0x60, 0x7F, false);
    page.At(13, 1).ShiftIn().Fg(Colour::Cyan).Text("G3");
    page.At(13, 5).LockingShift3();
    CodeRange(page, 0x40, 0x5F, false);
    page.At(14, 5);
    CodeRange(page, 0x60, 0x7F, false);
    page.ShiftIn();
}

void Logo(CeptPage& page)
{
    page.Designate(3, CharSet::Drcs);
    for (int row = 0; row < kLogoRows; ++row) {
        // Double size grows upwards in parallel mode: address the lower of the two rows.
        page.At(19 + 2 * row, 3).Size(CharSize::DoubleSize).LockingShift3();
        for (int column = 0; column < kLogoColumns; ++column)
            page.Codes(std::string(1, CeptPage::DrcsCode(row * kLogoColumns + column)));
        page.ShiftIn();
    }
    page.Designate(3, CharSet::SmoothMosaic);
    page.At(18, 12).Text("Ein Logo aus sechs");
    page.At(19, 12).Text("DRCS-Zeichen in vier");
    page.At(20, 12).Text("Farben, doppelt groß.");
}

}  // namespace

std::string CharsetPage()
{
    CeptPage page = PageStart(true, "   3");
    const std::vector<std::string> art = LogoArt();
    page.DefineDrcsPicture({art.begin(), art.end()}, kLogoColumns, kLogoRows);
    page.DefineDclut(Colour::Black, Colour::White, Colour::Red, Colour::Yellow);
    PageTitle(page, true, 2, 2, Colour::Yellow, "Zeichensätze");
    SetRows(page);
    page.At(16, 1).Fg(Colour::Cyan).Text("Umlaute: ").Fg(Colour::White).Text("äöü ÄÖÜ ß  é è ê ç ñ å");
    Logo(page);
    PageServiceRow(page, "Zurück zur Übersicht mit *0#", "3a");
    return page.PageEnd().Bytes();
}

}  // namespace kvd
