/*
 * Walks the shown cells row by row and turns them into one letter per cell or into a hexadecimal
 * listing. Both walks stop at the page's last row and column and also at the array bounds, and
 * they only read the page.
 */
#include "decoder/PageDump.h"

#include <cstdio>

#include "decoder/Decoder.h"
#include "decoder/DecoderScreen.h"

namespace kvd {

namespace {

// The accent mark is tested before the code, so an accented "e" of the primary set gives 'A', not
// 'e'. Codes below 0x20 and sets without a letter of their own give '?'.
char CellLetter(const ScreenCell& cell)
{
    const int code = CellCode(cell);
    switch (CellSet(cell)) {
    case SET_PRIMARY:
        if (GetField(cell.w1, kW1Mark)) return kDumpAccented;
        if (code == 0x7F) return kDumpDel;
        return code >= 0x20 ? char(code) : '?';
    case SET_MOSAIC: return kDumpMosaic;
    case SET_MOSAIC3: return kDumpSmoothMosaic;
    case SET_SUPPLEMENTARY: return kDumpSupplementary;
    case SET_DRCS: return kDumpDrcs;
    default: return '?';
    }
}

}  // namespace

std::string PageTextRow(Decoder& d, int row)
{
    std::string line;
    for (int column = 0; column <= LastColumn(d) && column < kPageColumns; ++column) {
        const ScreenCell& cell = CellAt(d, row, column);
        // A space of a mosaic set is as blank as any other.
        line += CellCode(cell) == 0x20 ? ' ' : CellLetter(cell);
    }
    return line;
}

std::string PageTextRow(int row) { return PageTextRow(ActiveDecoder(), row); }

std::string PageText(Decoder& d)
{
    std::string text;
    for (int row = 0; row <= LastRow(d) && row < kPageRows; ++row) text += PageTextRow(d, row) + '\n';
    return text;
}

std::string PageCells(Decoder& d)
{
    std::string text;
    char line[64];
    for (int row = 0; row <= LastRow(d) && row < kPageRows; ++row) {
        for (int column = 0; column <= LastColumn(d) && column < kPageColumns; ++column) {
            const ScreenCell& cell = CellAt(d, row, column);
            // A line takes 27 characters while row and column have at most two digits. The mask
            // holds the mark entry to two hex digits.
            std::snprintf(line, sizeof line, "%2d %2d %08X %08X %02X\n", row, column, unsigned(cell.w1),
                          unsigned(cell.w2), unsigned(MarkAt(d, row, column) & 0xFF));
            text += line;
        }
    }
    return text;
}

}  // namespace kvd
