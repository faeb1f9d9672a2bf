/*
 * Turns a rectangle of screen cells into bytes. The rectangle is first clamped into the page, then
 * each cell is read row by row: plain primary characters go out as they are, others through the
 * extraction table. That table is one for the whole program, shared by all decoders, and is
 * replaced as a whole by loading or setting it.
 */
#include "decoder/PageText.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>

#include "decoder/CharacterSets.h"
#include "decoder/Decoder.h"

namespace kvd {

namespace {

std::vector<ExtractRecord> g_table;

// A pair that is not two hexadecimal digits reads as 0xFF.
uint8_t PairAt(const std::string& text, size_t at)
{
    if (at + 1 >= text.size() || text[at] == '-' || text[at] == '+') return 0xFF;
    const char* first = text.data() + at;
    uint8_t value = 0xFF;
    const auto [end, error] = std::from_chars(first, first + 2, value, 16);
    // Parsing stops at the first character that is no hexadecimal digit, so the end is checked
    // too: "4G" would otherwise pass as 4.
    return error == std::errc{} && end == first + 2 ? value : 0xFF;
}

// The result holds at least one cell. Reversed rows shrink to the first row (10 to 5 becomes 10 to
// 10), reversed columns to the last column (10 to 5 becomes 5 to 5).
void ClampRect(Decoder& d, TextRect& r)
{
    const int lastRow = LastRow(d), lastColumn = LastColumn(d);
    r.firstRow = std::clamp(r.firstRow, 0, lastRow);
    r.lastRow = std::max(std::min(r.lastRow, lastRow), r.firstRow);
    r.firstColumn = std::clamp(r.firstColumn, 0, lastColumn);
    if (r.firstColumn > r.lastColumn) r.firstColumn = std::max(r.lastColumn, 0);
    r.lastColumn = std::max(std::min(r.lastColumn, lastColumn), r.firstColumn);
}

char CellText(const ScreenCell& cell, int flags)
{
    if ((flags & TEXT_CONCEALED_BLANK) && (cell.w2 & kW2Concealed)) return ' ';
    const int code = CellCode(cell), set = CellSet(cell), mark = int(GetField(cell.w1, kW1Mark));
    if (code < 0x20) return ' ';  // only in a picture from outside
    // Needs no table, so plain text stays readable when none was loaded.
    if (set == SET_PRIMARY && mark == 0) return char(code);
    // The first matching record wins; a cell without one reads as a blank.
    for (const ExtractRecord& r : g_table)
        if (r.code == code && r.setType == set && r.diacritic == mark) return char(r.output);
    return ' ';
}

}  // namespace

std::vector<ExtractRecord> ParseExtractTable(const std::string& text)
{
    std::vector<ExtractRecord> records;
    for (size_t at = text.find('#'); at != std::string::npos; at = text.find('#', at + 1)) {
        // A record cut off by the end of the file cannot be decoded.
        if (at + 8 >= text.size()) break;
        // "#41020361" gives code 0x41, set 2, diacritic 3 and output 0x61. A malformed pair does
        // not drop the record but leaves 0xFF in its place.
        records.push_back({PairAt(text, at + 1), PairAt(text, at + 3), PairAt(text, at + 5), PairAt(text, at + 7)});
    }
    return records;
}

void LoadExtractTable(const std::string& path)
{
    // Cleared first, so that a failed load leaves no records of an earlier table.
    g_table.clear();
    std::ifstream file(path, std::ios::binary);
    if (!file) return;
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (text.size() >= kExtractTableLimit) return;
    g_table = ParseExtractTable(text);
}

void SetExtractTable(std::vector<ExtractRecord> table) { g_table = std::move(table); }

// The reference shows later replacements of the table, but references to single records do not
// outlast them.
const std::vector<ExtractRecord>& ExtractTable() { return g_table; }

int DEC_GetScreenText(Decoder& d, TextRect& rect, char* buffer, int flags)
{
    ClampRect(d, rect);
    char* out = buffer;
    for (int row = rect.firstRow; row <= rect.lastRow; ++row) {
        for (int column = rect.firstColumn; column <= rect.lastColumn; ++column)
            *out++ = CellText(CellAt(d, row, column), flags);
        // The last row gets its line end too: 24 rows of 40 columns with both flags take 24 × 42 +
        // 1 = 1009 bytes.
        if (flags & TEXT_CR) *out++ = '\r';
        if (flags & TEXT_LF) *out++ = '\n';
    }
    *out = '\0';
    return 1;
}

int DEC_GetScreenText(TextRect& rect, char* buffer, int flags)
{
    return DEC_GetScreenText(ActiveDecoder(), rect, buffer, flags);
}

std::string ScreenText(Decoder& d, TextRect rect, int flags)
{
    // The rectangle is a copy, so the clamping does not reach the caller, unlike in
    // DEC_GetScreenText.
    char buffer[kScreenTextMax];
    DEC_GetScreenText(d, rect, buffer, flags);
    return buffer;
}

std::string ScreenText(TextRect rect, int flags) { return ScreenText(ActiveDecoder(), rect, flags); }

// The order is first column, last row, last column, first row, hence a zero at each end.
std::string WholePageText(Decoder& d) { return ScreenText(d, {0, LastRow(d), LastColumn(d), 0}, TEXT_CR | TEXT_LF); }

std::string WholePageText() { return WholePageText(ActiveDecoder()); }

}  // namespace kvd
