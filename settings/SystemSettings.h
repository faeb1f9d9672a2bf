// The process-wide settings: loaded once at start-up before any window exists,
// saved once at shutdown, and read by every subsystem in between.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kvd {

// Entries of the file-mask table; each mask is a directory and a wildcard name.
enum FileMaskIndex : int {
    MASK_PROTOCOL_FILE = 0,  // the current protocol file name, kept by the protocol recorder
    MASK_PROT = 1,
    MASK_SEITE = 2,
    MASK_TEXT = 3,
    MASK_MAKRO = 4,
    MASK_DEFAULT = 5,
    MASK_WINBMP = 6,
    MASK_OS2BMP = 7,
    MASK_COUNT = 8,
};

// The scrambler's two mask bytes, one pair for the whole installation.
struct ScrambleMasks {
    uint8_t even = 0xA7;
    uint8_t odd = 0x3C;
};

constexpr const char* kDefaultEinwahlNummer = "01910";
constexpr size_t kWorkBlockSize = 20000;

struct SystemSettings {
    std::string programDir;  // ends in '/'
    std::string iniFile;     // the full path of KORVEL.INI
    std::array<std::string, MASK_COUNT> fileMasks;
    std::string rexxMask;
    std::string defaultZugang;
    int numVerbDaten = 64;
    int queueFlag = 0;  // the message loop's mode
    int verbDataAutoSave = 0;
    std::string verbFName;
    int numKontextPsw = 64;
    int ceptLoginOnly = 0;
    int prot2Wps = 0;
    std::string kontextPswFileName;
    std::string helpFile;
    std::string tswPath;
    std::string fifPath;  // the FIF download directory, key TswPath of section KORVEL
    ScrambleMasks scrambleMasks;
    std::string einwahlNummer = kDefaultEinwahlNummer;  // the service's dial-in number of a new access
    std::vector<uint8_t> workBlock;
};

SystemSettings& Sys();

// 1 when the settings, the directory list and the accesses are loaded; 0 when
// no program directory could be found.
int LoadSystemVariables();
// Saves the settings that change during a run, the directory list and the
// accesses into the cached settings files; 1 when the access file was written.
int SaveSystemVariables();
void FreeWorkBlock();

}  // namespace kvd
