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

void ReadEverything(const char* path)
{
    char list[4096];
    int16_t length = kvd::ProfileReadString("System", nullptr, "", list, sizeof list - 1, path);
    Check(length <= static_cast<int16_t>(sizeof list - 1));
    for (int16_t at = 0; at < length; at += static_cast<int16_t>(std::strlen(list + at) + 1)) {
        char value[600];
        int16_t n = kvd::ProfileReadString("System", list + at, "", value, 599, path);
        Check(n <= 599 && (n < 0 || value[n] == '\0'));
    }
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
