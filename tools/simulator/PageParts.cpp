#include "tools/simulator/PageParts.h"

namespace kvd {

CeptPage PageStart(bool parallel, std::string_view code, int columns)
{
    CeptPage page;
    // The format goes first: changing the number of columns resets the attributes, the reset then
    // brings the character sets into their usual places.
    page.Format(columns);
    if (parallel)
        page.ResetParallel();
    else
        page.ResetSerial();
    page.At(0, 0).RowColour(Colour::Blue).Text(" KVD Testdienst");
    page.At(0, columns - 4).Text(code);
    return page;
}

// In parallel mode a double-height character grows upwards from the cursor's row, in serial mode the
// size code acts downwards from its own row.
void PageTitle(CeptPage& page, bool parallel, int row, int column, Colour colour, std::string_view text)
{
    if (parallel) {
        page.At(row + 1, column).Fg(colour).Size(CharSize::DoubleHeight).Text(text).Size(CharSize::Normal);
        return;
    }
    page.At(row, column).Fg(colour).Size(CharSize::DoubleHeight).Text(text);
}

void PageServiceRow(CeptPage& page, std::string_view text, std::string_view number)
{
    page.At(kServiceRow, 0).RowColour(Colour::Blue);
    page.At(kServiceRow, 2).Text(text);
    if (!number.empty()) page.At(kServiceRow, 40 - int(number.size())).Text(number);  // ends in the last column
}

}  // namespace kvd
