#include "line/SendTable.h"

#include <array>
#include <fstream>
#include <iterator>

#include "line/ModemString.h"
#include "settings/SystemSettings.h"

namespace kvd {

namespace {

std::array<uint8_t, kSendTableFileSize> g_sendTable{};
std::vector<ExtractRecord> g_extractTable;

uint8_t PairAt(const std::string& text, size_t at)
{
    const int value = at + 1 < text.size() ? HexPair(text[at], text[at + 1]) : -1;
    return value < 0 ? 0xFF : static_cast<uint8_t>(value);
}

}  // namespace

std::vector<uint8_t> SendTableBytes(int code)
{
    std::vector<uint8_t> bytes;
    if (code < 0 || code > 255) return bytes;
    const uint8_t* row = g_sendTable.data() + code * kSendTableRowEntries * 2;
    // A row with no 0 entry ends with the row instead of running into the next.
    for (int e = 0; e < kSendTableRowEntries; ++e) {
        if (row[2 * e] == 0 && row[2 * e + 1] == 0) break;
        bytes.push_back(row[2 * e]);
    }
    return bytes;
}

const std::vector<ExtractRecord>& ExtractTable() { return g_extractTable; }

void LoadSendTableFrom(const std::string& path)
{
    g_sendTable.fill(0);
    std::ifstream file(path, std::ios::binary);
    if (file) file.read(reinterpret_cast<char*>(g_sendTable.data()), kSendTableFileSize);
}

std::vector<ExtractRecord> ParseExtractTable(const std::string& text)
{
    std::vector<ExtractRecord> records;
    for (size_t at = text.find('#'); at != std::string::npos; at = text.find('#', at + 1)) {
        // A record cut off by the end of the file cannot be decoded.
        if (at + 8 >= text.size()) break;
        records.push_back({PairAt(text, at + 1), PairAt(text, at + 3), PairAt(text, at + 5), PairAt(text, at + 7)});
    }
    return records;
}

void LoadExtractTableFrom(const std::string& path)
{
    g_extractTable.clear();
    std::ifstream file(path, std::ios::binary);
    if (!file) return;
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (text.size() >= kExtractTableLimit) return;
    g_extractTable = ParseExtractTable(text);
}

void LoadSendTable() { LoadSendTableFrom(Sys().programDir + "IBMTOKVD.TAB"); }

void LoadExtractTable() { LoadExtractTableFrom(Sys().programDir + "ASC2KVD.TAB"); }

}  // namespace kvd
