// The send table IBMTOKVD.TAB: the bytes sent for each code of the PC
// character set.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kvd {

constexpr int kSendTableRows = 260;
constexpr int kSendTableRowEntries = 20;
constexpr size_t kSendTableFileSize = kSendTableRows * kSendTableRowEntries * 2;  // 10400

// The bytes code sends: its row's entries up to the first 0, low bytes only,
// at most one row's worth.
std::vector<uint8_t> SendTableBytes(int code);

// Read once at start-up from the program directory; a missing file leaves the
// table empty.
void LoadSendTable();
// The same from a given file, for tools and tests.
void LoadSendTableFrom(const std::string& path);

}  // namespace kvd
