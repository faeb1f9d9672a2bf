#include "decoder/render/ScreenText.h"

#include <algorithm>

#include "decoder/render/PageRenderer.h"

namespace kvd {

namespace {

const std::vector<ExtractRecord>* g_table = nullptr;
ScreenObjectSender g_sender = nullptr;

void ClampRect(TextRect& r) {
    const int lastRow = LastRow(), lastColumn = LastColumn();
    r.firstRow = std::clamp(r.firstRow, 0, lastRow);
    r.lastRow = std::max(std::min(r.lastRow, lastRow), r.firstRow);
    r.firstColumn = std::clamp(r.firstColumn, 0, lastColumn);
    if (r.firstColumn > r.lastColumn) r.firstColumn = std::max(r.lastColumn, 0);
    r.lastColumn = std::max(std::min(r.lastColumn, lastColumn), r.firstColumn);
}

char CellText(const ScreenCell& cell) {
    const int code = CellCode(cell), set = CellSet(cell), mark = int(GetField(cell.w1, W1_MARK));
    if (code < 0x20) return ' ';   // only in a picture from outside
    if (set == SET_PRIMARY && mark == 0) return char(code);
    if (!g_table) return ' ';
    for (const ExtractRecord& r : *g_table)
        if (r.code == code && r.setType == set && r.diacritic == mark) return char(r.output);
    return ' ';
}

bool IsWordChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' || c == '#';
}

char KeyOf(char c) { return c == '#' ? char(0x1C) : c == '*' ? char(0x13) : c; }

}  // namespace

void SetExtractTable(const std::vector<ExtractRecord>* table) { g_table = table; }

int DEC_GetScreenText(TextRect& rect, char* buffer, int flags) {
    ClampRect(rect);
    char* out = buffer;
    for (int row = rect.firstRow; row <= rect.lastRow; ++row) {
        for (int column = rect.firstColumn; column <= rect.lastColumn; ++column)
            *out++ = CellText(CellAt(row, column));
        if (flags & TEXT_CR) *out++ = '\r';
        if (flags & TEXT_LF) *out++ = '\n';
    }
    *out = '\0';
    return 1;
}

std::string ScreenText(TextRect rect, int flags) {
    char buffer[SCREEN_TEXT_MAX];
    DEC_GetScreenText(rect, buffer, flags);
    return buffer;
}

std::string WholePageText() { return ScreenText({0, LastRow(), LastColumn(), 0}, TEXT_CR | TEXT_LF); }

void SetScreenObjectSender(ScreenObjectSender sender) { g_sender = sender; }

int DEC_SendScreenObject(int x, int y) {
    const int cellWidth = RenderCellWidth(), cellHeight = RenderCellHeight();
    if (x < 0 || y < 0 || cellWidth < 1 || cellHeight < 1) return 0;
    const int row = (WindowSurface().height - y) / cellHeight, column = x / cellWidth;
    if (row > LastRow() || column > LastColumn()) return 0;
    const std::string line = ScreenText({0, row, LastColumn(), row}, 0);
    if (!IsWordChar(line[column])) return 0;
    int start = column;
    while (start > 0 && IsWordChar(line[start - 1])) --start;
    std::string word;
    for (int c = start; c < int(line.size()) && IsWordChar(line[c]); ++c) word += KeyOf(line[c]);
    if (g_sender) g_sender(word);
    return 1;
}

}  // namespace kvd
