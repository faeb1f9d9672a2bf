// Page 2: a landscape in block graphics, coloured with serial mosaic colours over held mosaics.
#include "tools/simulator/PageParts.h"
#include "tools/simulator/ServicePages.h"

#include <cmath>

namespace kvd {

namespace {

constexpr int kTopRow = 3, kRows = 14, kColumns = 37;
constexpr int kSky = -1;

// Colour of one mosaic pixel; a pixel is about 1.8 times as wide as high.
int LandscapeColour(int x, int y)
{
    const double sunX = (x - 60) * 1.8, sunY = y - 8;
    if (sunX * sunX + sunY * sunY <= 49) return static_cast<int>(Colour::Yellow);
    const bool roof = y >= 17 && y < 24 && std::abs(x - 27.5) <= (y - 17) * 1.2 + 1;
    if (roof) return static_cast<int>(Colour::Red);
    if (y >= 24 && y < 33 && x >= 21 && x <= 34)
        return (x >= 26 && x <= 29 && y >= 28) ? static_cast<int>(Colour::Black) : static_cast<int>(Colour::White);
    const double hill = 27 + 4 * std::sin(x / 7.0) + 2 * std::cos(x / 3.0);
    return y >= hill ? static_cast<int>(Colour::Green) : kSky;
}

// The first coloured pixel of a character cell decides the cell's colour.
int CellColour(int column, int row)
{
    for (int sixel = 0; sixel < 6; ++sixel) {
        const int colour = LandscapeColour(column * 2 + sixel % 2, row * 3 + sixel / 2);
        if (colour != kSky) return colour;
    }
    return kSky;
}

// A change of colour costs a position; with hold mosaic on it shows the last mosaic instead of a gap.
// The row starts with a blank mosaic of sky, so that what hold mosaic holds where it begins is sky too.
void LandscapeRow(CeptPage& page, int row)
{
    page.At(kTopRow + row, 0).RowColour(Colour::Blue).MosaicFg(Colour::Blue).Codes(" ").HoldMosaic(true);
    int current = kSky;
    for (int column = 0; column < kColumns; ++column) {
        const int colour = CellColour(column, row);
        if (colour != kSky && colour != current) {
            page.MosaicFg(static_cast<Colour>(colour));
            current = colour;
            continue;
        }
        // Before the row's first colour code the row is still in alpha mode and shows sky only.
        const char code = current == kSky ? ' ' : SextantCell(column, row, [current](int x, int y) {
            return LandscapeColour(x, y) == current;
        });
        page.Codes(std::string(1, code));
    }
}

}  // namespace

std::string MosaicPage()
{
    CeptPage page = PageStart(false, "   2");
    PageTitle(page, false, 1, 1, Colour::Yellow, "Mosaikgrafik");
    for (int row = 0; row < kRows; ++row) LandscapeRow(page, row);
    page.At(18, 2).Text("Blockgrafik mit seriellen Farben;");
    page.At(19, 2).Text("gehaltene Mosaike füllen die Stellen");
    page.At(20, 2).Text("der Farbwechsel.");
    PageServiceRow(page, "Zurück zur Übersicht mit *0#", "2a");
    return page.PageEnd().Bytes();
}

}  // namespace kvd
