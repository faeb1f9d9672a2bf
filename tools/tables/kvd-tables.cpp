// kvd-tables: writes the two conversion tables of the installation from their
// readable sources in resources/tables/.
//
//   kvd-tables send SOURCE IBMTOKVD.TAB     the binary send table
//   kvd-tables extract SOURCE ASC2KVD.TAB   the text extraction table
//
// Both sources hold one entry per line as hexadecimal numbers; a semicolon
// starts a remark. A source with a wrong line stops the build with its line
// number, so that a table is never written half right.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/profile/AtomicFile.h"

namespace {

constexpr int kSendRows = 260;
constexpr int kSendEntries = 20;
constexpr size_t kExtractLimit = 30000;  // a longer file is not read at start-up

struct SourceLine {
    int number;
    std::vector<int> values;
};

bool ParseHexLine(const std::string& text, std::vector<int>& values)
{
    std::istringstream in(text.substr(0, text.find(';')));
    std::string word;
    while (in >> word) {
        if (word.size() > 2 || word.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
        values.push_back(std::stoi(word, nullptr, 16));
    }
    return true;
}

bool ReadSource(const char* path, std::vector<SourceLine>& lines)
{
    std::ifstream in(path);
    if (!std::filesystem::is_regular_file(path) || !in) {
        std::fprintf(stderr, "kvd-tables: %s kann nicht gelesen werden\n", path);
        return false;
    }
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        SourceLine line{number, {}};
        if (!ParseHexLine(text, line.values)) {
            std::fprintf(stderr, "%s:%d: nur zweistellige Hexadezimalzahlen erlaubt\n", path, number);
            return false;
        }
        if (!line.values.empty()) lines.push_back(line);
    }
    if (lines.empty()) std::fprintf(stderr, "kvd-tables: %s enthält keinen Eintrag\n", path);
    return !lines.empty();
}

bool Fail(const char* path, int line, const char* what)
{
    std::fprintf(stderr, "%s:%d: %s\n", path, line, what);
    return false;
}

// Each line: a character code and the bytes sent for it.
bool BuildSendTable(const char* path, const std::vector<SourceLine>& lines, std::vector<uint8_t>& out)
{
    out.assign(kSendRows * kSendEntries * 2, 0);
    std::vector<bool> seen(256, false);
    for (const SourceLine& line : lines) {
        const int code = line.values[0];
        const size_t count = line.values.size() - 1;
        if (count == 0 || count > kSendEntries) return Fail(path, line.number, "1 bis 20 Bytes je Code");
        if (seen[code]) return Fail(path, line.number, "Code doppelt");
        seen[code] = true;
        for (size_t i = 0; i < count; ++i) {
            if (line.values[i + 1] == 0) return Fail(path, line.number, "das Byte 00 beendet die Zeile");
            out[(code * kSendEntries + i) * 2] = uint8_t(line.values[i + 1]);
        }
    }
    return true;
}

// Each line: code, set type, diacritical mark, output character.
bool BuildExtractTable(const char* path, const std::vector<SourceLine>& lines, std::vector<uint8_t>& out)
{
    std::string text = "ASC2KVD.TAB: Zeichen fuer den Seitentext (aus resources/tables/ASC2KVD.txt)\r\n";
    for (const SourceLine& line : lines) {
        const std::vector<int>& v = line.values;
        if (v.size() != 4) return Fail(path, line.number, "vier Zahlen je Zeile");
        if (v[0] < 0x20 || v[0] > 0x7F || v[2] > 15) return Fail(path, line.number, "Code oder Zeichen falsch");
        char record[16];
        std::snprintf(record, sizeof record, "#%02X%02X%02X%02X\r\n", v[0], v[1], v[2], v[3]);
        text += record;
    }
    if (text.size() >= kExtractLimit) return Fail(path, int(lines.size()), "Tabelle zu lang");
    out.assign(text.begin(), text.end());
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string kind = argc == 4 ? argv[1] : "";
    if (kind != "send" && kind != "extract") {
        std::fprintf(stderr, "Aufruf: kvd-tables send|extract QUELLE ZIEL\n");
        return 2;
    }
    std::vector<SourceLine> lines;
    std::vector<uint8_t> table;
    if (!ReadSource(argv[2], lines)) return 1;
    const bool built =
        kind == "send" ? BuildSendTable(argv[2], lines, table) : BuildExtractTable(argv[2], lines, table);
    if (!built) return 1;
    // Written whole or not at all, so that an interrupted build never leaves a table cut short.
    const std::string_view bytes(reinterpret_cast<const char*>(table.data()), table.size());
    if (!kvd::WriteFileAtomically(argv[3], bytes)) {
        std::fprintf(stderr, "kvd-tables: %s kann nicht geschrieben werden\n", argv[3]);
        return 1;
    }
    return 0;
}
