#include "decoder/PageDump.h"

#include <cstdio>

#include "decoder/DecoderScreen.h"

namespace kvd {

namespace {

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

std::string PageTextRow(int row)
{
    std::string line;
    for (int column = 0; column <= LastColumn() && column < kPageColumns; ++column) {
        const ScreenCell& cell = CellAt(row, column);
        // A space of a mosaic set is as blank as any other.
        line += CellCode(cell) == 0x20 ? ' ' : CellLetter(cell);
    }
    return line;
}

std::string PageText()
{
    std::string text;
    for (int row = 0; row <= LastRow() && row < kPageRows; ++row) text += PageTextRow(row) + '\n';
    return text;
}

std::string PageCells()
{
    std::string text;
    char line[64];
    for (int row = 0; row <= LastRow() && row < kPageRows; ++row) {
        for (int column = 0; column <= LastColumn() && column < kPageColumns; ++column) {
            const ScreenCell& cell = CellAt(row, column);
            std::snprintf(line, sizeof line, "%2d %2d %08X %08X %02X\n", row, column, unsigned(cell.w1),
                          unsigned(cell.w2), unsigned(MarkAt(row, column) & 0xFF));
            text += line;
        }
    }
    return text;
}

}  // namespace kvd
