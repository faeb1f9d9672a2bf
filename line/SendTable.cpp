#include "line/SendTable.h"

#include <array>
#include <fstream>

#include "settings/SystemSettings.h"

namespace kvd {

namespace {

std::array<uint8_t, kSendTableFileSize> g_sendTable{};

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

void LoadSendTableFrom(const std::string& path)
{
    g_sendTable.fill(0);
    std::ifstream file(path, std::ios::binary);
    if (file) file.read(reinterpret_cast<char*>(g_sendTable.data()), kSendTableFileSize);
}

void LoadSendTable() { LoadSendTableFrom(Sys().programDir + "IBMTOKVD.TAB"); }

}  // namespace kvd
