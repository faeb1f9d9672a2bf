// Arbitrary bytes as the context-password file (the first byte gives
// NumKontextPsw), as the modem list and as a modem's parameter file: the
// loaders never crash, every text stays inside its field, what is saved loads
// back the same, and the accesses stay as they were.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/platform/HeadlessPlatform.h"
#include "common/profile/ProfileFile.h"
#include "settings/ContextPasswords.h"
#include "settings/ModemList.h"
#include "settings/ProgramDirectory.h"
#include "settings/SystemSettings.h"
#include "settings/Zugaenge.h"

namespace {

std::string ProgramDirectory(kvd::HeadlessPlatform& plat)
{
    const char* base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string dir = std::string(base) + "/kvd-fuzz-context-" + std::to_string(getpid()) + "/";
    std::filesystem::create_directories(dir + "INI");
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

template <size_t N>
bool Terminated(const char (&field)[N])
{
    return std::memchr(field, 0, N) != nullptr;
}

bool SameEntries(const std::vector<kvd::KontextPsw>& a, const std::vector<kvd::KontextPsw>& b)
{
    if (a.size() != b.size()) return false;
    for (size_t n = 0; n < a.size(); ++n) {
        uint8_t x[kvd::kKontextPswSize], y[kvd::kKontextPswSize];
        kvd::EncodeKontextPsw(a[n], x);
        kvd::EncodeKontextPsw(b[n], y);
        if (std::memcmp(x, y, sizeof x) != 0) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static kvd::HeadlessPlatform plat;
    static const std::string dir = (kvd::SetPlatform(&plat), ProgramDirectory(plat));
    if (size == 0) return 0;
    const int count = data[0] % 8 + 1;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    Spit(dir + "KORVEL.INI", "[System]\r\nNumKontextPsw=" + std::to_string(count) + "\r\nNumZugaenge=1\r\n");
    Spit(dir + "KONTEXT.PSW", bytes);
    Spit(dir + "INI/ALLDEV.INI", "[ALL-MODEM]\r\nModem=M.INI\r\n" + bytes);
    Spit(dir + "INI/M.INI", bytes);
    std::filesystem::remove(dir + "ALLZG.BIN");

    Check(kvd::LoadSystemVariables() == 1);
    std::vector<kvd::KontextPsw>& table = kvd::KontextPasswords();
    Check(table.size() == static_cast<size_t>(count));
    for (const kvd::KontextPsw& e : table)
        Check(Terminated(e.name) && Terminated(e.password) && Terminated(e.provider) && Terminated(e.page));
    kvd::MatchContextPassword(23, 0, "Bildschirmtext", "0a", false);
    const std::vector<kvd::KontextPsw> loaded = table;
    Check(kvd::SaveContextPasswords() == count);
    table.clear();
    Check(kvd::LoadContextPasswords() == count);
    Check(SameEntries(table, loaded));

    const std::vector<kvd::ZugangRecord> accesses = kvd::Zugaenge();
    kvd::ZugangRecord edited = accesses[0];
    for (const kvd::ModemEntry& m : kvd::LoadModemList()) {
        Check(m.name.size() <= 254);
        kvd::ReadModemParameters(m.parameterFile, edited);
    }
    Check(Terminated(edited.portName) && Terminated(edited.hangupCommand) && Terminated(edited.baudRate));
    Check(kvd::Zugaenge().size() == accesses.size() && kvd::FindZugang("Gast") == 0);
    kvd::ProfileFlushAll();
    return 0;
}
