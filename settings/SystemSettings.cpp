#include "settings/SystemSettings.h"

#include "common/profile/ProfileFile.h"
#include "settings/ConnectionLog.h"
#include "settings/ContextPasswords.h"
#include "settings/DirectoryList.h"
#include "settings/ProgramDirectory.h"
#include "settings/Zugaenge.h"

namespace kvd {

namespace {

constexpr int kTextMax = 253;
constexpr int kMaskMax = 254;

struct MaskKey {
    const char* key;
    FileMaskIndex index;
    const char* wildcard;  // appended to the program directory when the key is missing
};

// In the order they are saved, which is the order of their lines in the file reversed.
const MaskKey kMaskKeys[] = {
    {"ProtMask", MASK_PROT, "*.PRO"},     {"SeiteMask", MASK_SEITE, "*.DEC"},   {"TextMask", MASK_TEXT, "*.TXT"},
    {"MakroMask", MASK_MAKRO, "*.MKO"},   {"WinBmpMask", MASK_WINBMP, "*.BMP"}, {"OS2BmpMask", MASK_OS2BMP, "*.BMP"},
    {"DefaultMask", MASK_DEFAULT, "*.*"},
};

struct IntKey {
    const char* key;
    int SystemSettings::*value;
    int def;
};

const IntKey kIntKeys[] = {
    {"NumVerbDaten", &SystemSettings::numVerbDaten, 64},        {"QueueFlag", &SystemSettings::queueFlag, 0},
    {"VerbDataAutoSave", &SystemSettings::verbDataAutoSave, 0}, {"NumKontextPsw", &SystemSettings::numKontextPsw, 64},
    {"CEPTLOGINONLY", &SystemSettings::ceptLoginOnly, 0},       {"PROT2WPS", &SystemSettings::prot2Wps, 0},
};

struct TextKey {
    const char* key;
    std::string SystemSettings::*value;
    int maximum;
};

const TextKey kTextKeys[] = {
    {"VerbFName", &SystemSettings::verbFName, kTextMax},
    {"KontextPswFileName", &SystemSettings::kontextPswFileName, kTextMax},
    {"HelpFile", &SystemSettings::helpFile, 512},
    {"TswPath", &SystemSettings::tswPath, 132},
};

std::string ReadSystemText(const char* key, int maximum)
{
    return ProfileReadText("System", key, "", maximum, Sys().iniFile);
}

void ReadFileMasks()
{
    SystemSettings& s = Sys();
    for (const MaskKey& m : kMaskKeys) {
        s.fileMasks[m.index] = ReadSystemText(m.key, kMaskMax);
        if (s.fileMasks[m.index].empty()) s.fileMasks[m.index] = s.programDir + m.wildcard;
    }
    s.defaultZugang = ProfileReadText("Zugang", "DefaultZugang", "", kMaskMax, s.iniFile);
}

// REXX programs live in MAKRO/ below the directory of the default mask.
void DeriveRexxMask()
{
    std::string base = ReadSystemText("DefaultMask", kMaskMax);
    Sys().rexxMask = base.empty() ? Sys().programDir + "*.CMD" : base.substr(0, base.find('*')) + "MAKRO/*.CMD";
}

void ReadSwitches()
{
    SystemSettings& s = Sys();
    for (const IntKey& k : kIntKeys) s.*k.value = ProfileReadInt("System", k.key, k.def, s.iniFile.c_str());
    for (const TextKey& k : kTextKeys) s.*k.value = ReadSystemText(k.key, k.maximum);
}

uint8_t MaskByte(const char* key, uint8_t def)
{
    int value = ProfileReadInt("System", key, def, Sys().iniFile.c_str());
    return value >= 0 && value <= 0xFF ? static_cast<uint8_t>(value) : def;
}

// Values the installation fixes; they are never written back.
void ReadInstallationSettings()
{
    SystemSettings& s = Sys();
    s.scrambleMasks.even = MaskByte("ScrambleMaskEven", s.scrambleMasks.even);
    s.scrambleMasks.odd = MaskByte("ScrambleMaskOdd", s.scrambleMasks.odd);
    std::string number = ReadSystemText("EinwahlNummer", 64);
    if (!number.empty()) s.einwahlNummer = number;
}

// FIF downloads keep their directory in a section of their own.
void ReadTelesoftwareFileSettings() { Sys().fifPath = ProfileReadText("KORVEL", "TswPath", "", 132, Sys().iniFile); }

void AllocateWorkBlock() { Sys().workBlock.assign(kWorkBlockSize, 0); }

}  // namespace

SystemSettings& Sys()
{
    static SystemSettings settings;
    return settings;
}

// The loaders of other subsystems join this sequence where their data belong:
// the character tables once the settings file is known, the context passwords
// before the directory list, the telesoftware file settings before the
// accesses, and the connection log before the work block.
int LoadSystemVariables()
{
    Sys() = SystemSettings{};
    if (!FindProgramDirectory()) return 0;
    FindSettingsFile();
    ReadFileMasks();
    DeriveRexxMask();
    ReadSwitches();
    ReadInstallationSettings();
    LoadContextPasswords();
    LoadDirectoryList();
    ReadTelesoftwareFileSettings();
    LoadZugaenge();
    AllocateConnectionLog(Sys().numVerbDaten);
    LoadConnectionLog(Sys().verbFName);
    AllocateWorkBlock();
    return 1;
}

// The connection log (when auto-save is on) and then the context passwords
// are saved after the accesses.
int SaveSystemVariables()
{
    const SystemSettings& s = Sys();
    const char* ini = s.iniFile.c_str();
    ProfileWriteString("Zugang", "DefaultZugang", s.defaultZugang.c_str(), ini);
    for (const MaskKey& m : kMaskKeys) ProfileWriteString("System", m.key, s.fileMasks[m.index].c_str(), ini);
    ProfileWriteString("System", "VerbDataAutoSave", std::to_string(s.verbDataAutoSave).c_str(), ini);
    SaveDirectoryList();
    int saved = SaveZugaenge();
    if (s.verbDataAutoSave) SaveConnectionLog();
    SaveContextPasswords();
    return saved;
}

void FreeWorkBlock() { std::vector<uint8_t>().swap(Sys().workBlock); }

}  // namespace kvd
