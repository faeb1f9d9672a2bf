// The two conversion tables: IBMTOKVD.TAB, the bytes sent for each code of
// the PC character set, and ASC2KVD.TAB, the characters the page text writes
// for cells outside the plain primary set.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kvd {

constexpr int kSendTableRows = 260;
constexpr int kSendTableRowEntries = 20;
constexpr size_t kSendTableFileSize = kSendTableRows * kSendTableRowEntries * 2;  // 10400
constexpr size_t kExtractTableLimit = 30000;

// The bytes code sends: its row's entries up to the first 0, low bytes only,
// at most one row's worth.
std::vector<uint8_t> SendTableBytes(int code);

struct ExtractRecord {
    uint8_t code;
    uint8_t setType;
    uint8_t diacritic;
    uint8_t output;
};
const std::vector<ExtractRecord>& ExtractTable();

// Read once at start-up from the program directory; a missing file leaves the
// table empty.
void LoadSendTable();
void LoadExtractTable();
// The same from given files, for tools and tests.
void LoadSendTableFrom(const std::string& path);
void LoadExtractTableFrom(const std::string& path);
// Decodes ASC2KVD.TAB's text: four hexadecimal pairs after every "#".
std::vector<ExtractRecord> ParseExtractTable(const std::string& text);

}  // namespace kvd
