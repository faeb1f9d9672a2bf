// Arbitrary bytes as the access file (the first byte gives NumZugaenge, which
// the loader must not trust): it never crashes, always leaves at least one
// access, and what it loads is exactly what the file holds.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/platform/HeadlessPlatform.h"
#include "common/profile/ProfileFile.h"
#include "fuzz/FuzzFolder.h"
#include "fuzz/FuzzPlatform.h"
#include "settings/AccessScrambler.h"
#include "settings/ProgramDirectory.h"
#include "settings/SystemSettings.h"
#include "settings/Zugaenge.h"

namespace {

std::string ProgramDirectory(kvd::HeadlessPlatform& plat)
{
    const std::string dir = kvd::fuzz::FuzzFolder();
    plat.profilePath = dir + "profile.ini";
    plat.ProfileWrite(kvd::kProfileApp, kvd::kProfileDirKey, dir);
    plat.ProfileWrite(kvd::kProfileApp, kvd::kProfileIniKey, dir + "KORVEL.INI");
    return dir;
}

void Check(bool condition)
{
    if (!condition) std::abort();
}

void Spit(const std::string& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static kvd::HeadlessPlatform plat;
    static const std::string dir = (kvd::SetPlatform(&plat), ProgramDirectory(plat));
    if (size == 0) return 0;
    int count = data[0] % 8;
    Spit(dir + "KORVEL.INI", " [System]\r\nNumZugaenge=" + std::to_string(count) + "\r\n");
    // The fuzzer writes plain records; the file holds them scrambled as always.
    std::vector<uint8_t> file(data + 1, data + size);
    kvd::ScrambleAccessData(file.data(), file.size());
    Spit(dir + "ALLZG.BIN", std::string(file.begin(), file.end()));

    Check(kvd::LoadSystemVariables() == 1);
    std::vector<kvd::ZugangRecord>& table = kvd::Zugaenge();
    Check(!table.empty());
    bool magic = size >= 5 && std::equal(data + 1, data + 5, "ZDAT");
    // The records are what the file holds, whatever NumZugaenge says; a cut record counts.
    const size_t records = (size - 1 + kvd::kZugangSize - 1) / kvd::kZugangSize;
    Check(magic ? table.size() == std::min<size_t>(records, kvd::kMaxZugaenge) : table.size() == 1);
    if (magic) {
        for (size_t n = 0; n < table.size(); ++n) {
            std::vector<uint8_t> expected(kvd::kZugangSize, 0), encoded(kvd::kZugangSize);
            size_t from = 1 + n * kvd::kZugangSize;
            if (from < size) std::copy(data + from, data + std::min(size, from + kvd::kZugangSize), expected.begin());
            std::fill(expected.begin() + 2567, expected.begin() + 2571, 0);
            kvd::EncodeZugang(table[n], encoded.data());
            Check(encoded == expected);
        }
    }
    std::string first(kvd::FieldText(table[0].name));
    Check(kvd::FindZugang(first) == 0);
    int made = kvd::CreateZugangFrom("Neu", first);
    Check(kvd::FieldText(table[made].name) == "Neu");
    Check(kvd::DeleteZugang(0) == 1);
    kvd::ProfileFlushAll();
    kvd::fuzz::ForgetRecorded();
    return 0;
}
