// Arbitrary bytes as the context-password file, or as the modem list and a
// modem's parameter file (the first byte chooses, and gives NumKontextPsw):
// the loaders never crash, every text stays inside its field, what is saved
// loads back the same, and the accesses stay as they were.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/platform/HeadlessPlatform.h"
#include "common/profile/ProfileFile.h"
#include "fuzz/FuzzFolder.h"
#include "fuzz/FuzzPlatform.h"
#include "settings/ContextPasswords.h"
#include "settings/ModemList.h"
#include "settings/ProgramDirectory.h"
#include "settings/SystemSettings.h"
#include "settings/Zugaenge.h"

namespace {

// The settings are loaded once; each input then replaces the files it is.
std::string ProgramDirectory(kvd::HeadlessPlatform& plat)
{
    kvd::SetPlatform(&plat);
    const std::string dir = kvd::fuzz::FuzzFolder();
    std::filesystem::create_directories(dir + "INI");
    plat.profilePath = dir + "profile.ini";
    plat.ProfileWrite(kvd::kProfileApp, kvd::kProfileDirKey, dir);
    plat.ProfileWrite(kvd::kProfileApp, kvd::kProfileIniKey, dir + "KORVEL.INI");
    std::ofstream(dir + "KORVEL.INI", std::ios::binary) << "[System]\r\nNumZugaenge=1\r\n";
    if (kvd::LoadSystemVariables() != 1) std::abort();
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

void ContextPasswords(const std::string& dir, int count, const std::string& bytes)
{
    Spit(dir + "KONTEXT.PSW", bytes);
    kvd::Sys().numKontextPsw = count;
    Check(kvd::LoadContextPasswords() == count);
    std::vector<kvd::KontextPsw>& table = kvd::KontextPasswords();
    for (const kvd::KontextPsw& e : table)
        Check(Terminated(e.name) && Terminated(e.password) && Terminated(e.provider) && Terminated(e.page));
    kvd::MatchContextPassword(23, 0, "Bildschirmtext", "0a", false);
    const std::vector<kvd::KontextPsw> loaded = table;
    Check(kvd::SaveContextPasswords() == count);
    table.clear();
    Check(kvd::LoadContextPasswords() == count);
    Check(SameEntries(table, loaded));
}

// The parameters of the first few modems of the list are read: every entry
// is read the same way, and a list of hundreds would take most of the time.
// Reading a parameter file that is missing creates it, as every profile read
// does; those files are removed after each input, and a name that leads out
// of the folder is not read at all.
void ModemFiles(const std::string& dir, const std::string& bytes)
{
    Spit(dir + "INI/ALLDEV.INI", "[ALL-MODEM]\r\nModem=M.INI\r\n" + bytes);
    Spit(dir + "INI/M.INI", bytes);
    const std::vector<kvd::ZugangRecord> accesses = kvd::Zugaenge();
    kvd::ZugangRecord edited = accesses[0];
    const std::vector<kvd::ModemEntry> list = kvd::LoadModemList();
    for (size_t n = 0; n < list.size(); ++n) {
        Check(list[n].name.size() <= 254);
        if (n < 4 && list[n].parameterFile.find("..") == std::string::npos)
            kvd::ReadModemParameters(list[n].parameterFile, edited);
    }
    Check(Terminated(edited.portName) && Terminated(edited.hangupCommand) && Terminated(edited.baudRate));
    Check(kvd::Zugaenge().size() == accesses.size() && kvd::FindZugang("Gast") == 0);
    kvd::ProfileFlushAll();
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir + "INI", error))
        if (entry.path().filename() != "ALLDEV.INI" && entry.path().filename() != "M.INI")
            std::filesystem::remove_all(entry.path(), error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static kvd::HeadlessPlatform plat;
    static const std::string dir = ProgramDirectory(plat);
    if (size == 0) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 0x80)
        ModemFiles(dir, bytes);
    else
        ContextPasswords(dir, data[0] % 8 + 1, bytes);
    kvd::ProfileFlushAll();
    kvd::fuzz::ForgetRecorded();
    return 0;
}
