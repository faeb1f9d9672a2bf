// Arbitrary bytes as a settings file: reading, listing, writing and flushing
// never crash, a write is read back, and a write leaves other sections alone.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "common/profile/ProfileFile.h"
#include "fuzz/FuzzFolder.h"

namespace {

std::string SettingsPath() { return kvd::fuzz::FuzzFile("KORVEL.INI"); }

void Check(bool condition)
{
    if (!condition) std::abort();
}

// The section is read whole once, and its first keys one by one as a reader
// of single keys does, which must give the same: reading each of thousands of
// keys alone would make an input's time grow with the square of its length.
void ReadEverything(const char* path)
{
    char list[4096];
    int16_t length = kvd::ProfileReadString("System", nullptr, "", list, sizeof list - 1, path);
    Check(length <= static_cast<int16_t>(sizeof list - 1));
    const auto entries = kvd::ProfileReadSection("System", 599, path);
    size_t n = 0;
    for (int16_t at = 0; at < length && n < 8; at += static_cast<int16_t>(std::strlen(list + at) + 1), ++n) {
        char value[600];
        int16_t read = kvd::ProfileReadString("System", list + at, "", value, 599, path);
        Check(read <= 599 && (read < 0 || value[read] == '\0'));
        Check(n < entries.size() && entries[n].first == list + at && entries[n].second == value);
    }
    for (const auto& [key, value] : entries) Check(value.size() <= 599 && key.find('=') == std::string::npos);
    kvd::ProfileReadInt("System", "NumZugaenge", 0, path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = SettingsPath();
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
    const char* file = path.c_str();

    ReadEverything(file);
    std::string other = kvd::ProfileReadText("Anzeige", "XPos", "<none>", 253, path);
    int16_t written = kvd::ProfileWriteString("System", "FuzzKey", "a[b]=c", file);
    Check(kvd::ProfileReadText("Anzeige", "XPos", "<none>", 253, path) == other);
    if (written == 1) Check(kvd::ProfileReadText("System", "FuzzKey", "", 253, path) == "a[b]=c");
    kvd::ProfileWriteString("Anzeige", "Leer", "", file);
    kvd::ProfileWriteString("Optionen", nullptr, nullptr, file);
    Check(kvd::ProfileFlushAll() == 1);

    // The next run reads what this one wrote.
    if (written == 1) Check(kvd::ProfileReadText("System", "FuzzKey", "", 253, path) == "a[b]=c");
    ReadEverything(file);
    kvd::ProfileFlushAll();
    return 0;
}
