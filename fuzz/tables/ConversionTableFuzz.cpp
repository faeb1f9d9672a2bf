// Arbitrary bytes as IBMTOKVD.TAB (first byte even) or ASC2KVD.TAB (odd):
// loading never reads past the file, every code sends at most one row's bytes,
// and the extraction table holds at most one record per "#".
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "decoder/PageText.h"
#include "fuzz/FuzzFolder.h"
#include "line/SendTable.h"

namespace {

void Check(bool condition)
{
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    static const std::string path = kvd::fuzz::FuzzFile("table.TAB");
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 1), std::streamsize(size - 1));
    if (data[0] % 2 == 0) {
        kvd::LoadSendTableFrom(path);
        for (int code = 0; code < kvd::kSendTableRows; ++code) {
            Check(kvd::SendTableBytes(code).size() <= kvd::kSendTableRowEntries);
        }
        Check(kvd::SendTableBytes(-1).size() <= 1 && kvd::SendTableBytes(100000).size() <= 1);
    } else {
        kvd::LoadExtractTable(path);
        const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
        // Every "#" starts a record, even one inside the record before.
        Check(kvd::ExtractTable().size() <= size_t(std::count(text.begin(), text.end(), '#')));
        Check(kvd::ParseExtractTable(text).size() == kvd::ExtractTable().size() || size - 1 >= kvd::kExtractTableLimit);
    }
    return 0;
}
