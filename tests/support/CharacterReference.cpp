/*
 * Turns Markdown tables into lookup maps, line by line with regular expressions, and converts byte
 * strings to UTF-32 with iconv. Charsets keeps the parsed maps for the rest of the process.
 * ShownCharacter joins the two ways: a code with a mark goes through iconv, one without a mark
 * through the maps. Zero means "no character" throughout.
 */
#include "tests/support/CharacterReference.h"

#include <iconv.h>

#include <cctype>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

#include "decoder/ScreenCell.h"

namespace kvd::test {

namespace {

// "| 4/1 | A |" gives " 4/1 " and " A ": the blanks stay, which is why the header is compared with
// " Unicode ". Nothing is added after the last bar.
std::vector<std::string> Cells(const std::string& row)
{
    std::vector<std::string> cells;
    std::stringstream in(row);
    std::string cell;
    std::getline(in, cell, '|');  // before the first bar
    while (std::getline(in, cell, '|')) cells.push_back(cell);
    return cells;
}

char32_t CodePoint(const std::string& text)
{
    static const std::regex code(R"(U\+([0-9A-F]{4,5}))");
    std::smatch m;
    return std::regex_search(text, m, code) ? char32_t(std::stoul(m[1], nullptr, 16)) : 0;
}

// The section headings "## 1." to "## 4." hold the sets in this order.
constexpr int kSectionSets[] = {SET_PRIMARY, SET_SUPPLEMENTARY, SET_MOSAIC, SET_MOSAIC3};

CharsetsReference Read(const std::string& path)
{
    CharsetsReference reference;
    std::ifstream in(path);
    static const std::regex row(R"(^\| (\d)/(\d+) \| )"), item(R"((\S) ([0-9A-F]{4,5})\b)");
    int section = 0, unicodeColumn = -1;
    bool combinations = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("## ", 0) == 0) section = std::isdigit(line[3]) ? line[3] - '0' : 0;
        if (line.rfind("### ", 0) == 0) combinations = line.rfind("### 5b.", 0) == 0;
        const std::vector<std::string> cells = Cells(line);
        // The column found in a table's header row stays in force for the rows below it, until
        // another header names one.
        for (size_t i = 0; i < cells.size(); ++i)
            if (cells[i] == " Unicode ") unicodeColumn = int(i);
        std::smatch m;
        if (!std::regex_search(line, m, row)) continue;
        // Column and row of the code table: 4/1 is 4 * 16 + 1 = 0x41.
        const int code = std::stoi(m[1]) * 16 + std::stoi(m[2]);
        if (section >= 1 && section <= 4 && unicodeColumn >= 0 && unicodeColumn < int(cells.size())) {
            if (const char32_t c = CodePoint(cells[unicodeColumn]))
                reference.shown[kSectionSets[section - 1]][code] = c;
        } else if (combinations && code > 0x40 && code < 0x50) {
            // The row's code carries the mark in its low four bits, so 4/8 fills composed[8]. The
            // expression works on bytes: for a UTF-8 letter \S matches just its last byte, which
            // does no harm as only the hexadecimal group is used.
            for (size_t i = 2; i < cells.size(); ++i)
                for (std::sregex_iterator it(cells[i].begin(), cells[i].end(), item), end; it != end; ++it)
                    reference.composed[code - 0x40].insert(char32_t(std::stoul((*it)[2], nullptr, 16)));
        }
    }
    return reference;
}

}  // namespace

const CharsetsReference& Charsets()
{
    static const CharsetsReference reference = Read(KVD_CHARSETS_FILE);
    return reference;
}

std::u32string HostText(const char* charset, const std::string& bytes)
{
    // Naming the byte order keeps iconv from putting a byte order mark in front; the units then
    // fit char32_t on a little-endian host.
    const iconv_t convert = iconv_open("UTF-32LE", charset);
    if (convert == iconv_t(-1)) return {};
    std::string input = bytes;
    std::u32string out(bytes.size(), U'\0');  // no character set here takes less than a byte a character
    char* from = input.data();
    char* to = reinterpret_cast<char*>(out.data());
    size_t fromLeft = input.size(), toLeft = out.size() * sizeof(char32_t);
    const size_t done = iconv(convert, &from, &fromLeft, &to, &toLeft);
    iconv_close(convert);
    if (done == size_t(-1) || fromLeft != 0) return {};
    // Drops the unused tail. A mark and a letter are two bytes but one character: 2 units
    // reserved, 4 bytes left over, so 2 - 4 / 4 = 1 remains.
    out.resize(out.size() - toLeft / sizeof(char32_t));
    return out;
}

char32_t HostCharacter(const char* charset, const std::string& bytes)
{
    const std::u32string text = HostText(charset, bytes);
    return text.size() == 1 ? text[0] : 0;
}

// Mark 8 with 'u' gives the bytes C8 75, which convert to the single character U+00FC.
char32_t Iso6937Composed(char letter, int mark) { return HostCharacter("ISO_6937", {char(0xC0 + mark), letter}); }

char32_t ShownCharacter(int code, int set, int mark)
{
    if (mark != 0) return set == SET_PRIMARY ? Iso6937Composed(char(code), mark) : 0;
    const auto table = Charsets().shown.find(set);
    if (table == Charsets().shown.end()) return 0;
    const auto shown = table->second.find(code);
    return shown == table->second.end() ? 0 : shown->second;
}

}  // namespace kvd::test
