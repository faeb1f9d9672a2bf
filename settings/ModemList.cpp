/*
 * Looks up the known modems in a list file and copies one modem's parameter file into the modem
 * and port fields of an access. LoadModemList turns the lines of one section into entries,
 * PreselectedModem picks an index into that vector, and ReadModemParameters takes the path from an
 * entry's parameterFile. An empty path runs through the same steps as a readable file and yields
 * the defaults.
 */
#include "settings/ModemList.h"

#include <filesystem>

#include "common/platform/Platform.h"
#include "common/profile/ProfileFile.h"
#include "settings/SystemSettings.h"

namespace kvd {

namespace {

constexpr const char* kListSection = "ALL-MODEM";
constexpr const char* kCountKey = "ANZAHL";
constexpr const char* kParameterSection = "MODEM-PARA";
constexpr const char* kHangupPrefix = "~~~+++~~~";
constexpr int kCommandMax = 250;
// One less than the size of ZugangRecord::portName, which leaves room for the terminator.
constexpr int kPortMax = 99;  // device paths are longer than the old port names
constexpr int kComParaMax = 47;
constexpr int kNameMax = 254;

// An empty file name stands for an unreadable parameter file: the profile is then not asked at
// all, and the key counts as missing.
std::string Parameter(const std::string& file, const char* key, int maximum = kCommandMax)
{
    return file.empty() ? std::string() : ProfileReadText(kParameterSection, key, "", maximum, file);
}

int ParameterNumber(const std::string& file, const char* key, int def)
{
    return file.empty() ? def : ProfileReadInt(kParameterSection, key, def, file.c_str());
}

// "57600,8,N,1": the speed, then the data format for dialing and sending.
void TakeComPara(const std::string& comPara, ZugangRecord& r)
{
    // "57600,7,E,1" splits at the first comma into 57600 and 7,E,1. Without a comma, npos makes
    // substr take the whole text as the speed.
    const size_t comma = comPara.find(',');
    SetField(r.baudRate, comPara.substr(0, comma));
    const std::string format = comma == std::string::npos ? "8,N,1" : comPara.substr(comma + 1);
    SetField(r.dialFormat, format);
    SetField(r.sendFormat, format);
}

// 1 ends a line with CR, 2 with LF, 3 with both; other numbers count as 1. Value 2 also overwrites
// the send format, so this must run after TakeComPara, which sets it.
void TakeLineEnd(int lineEnd, ZugangRecord& r)
{
    r.crFlag = lineEnd == 2 ? 0 : 1;
    r.lfFlag = lineEnd == 2 || lineEnd == 3 ? 1 : 0;
    if (lineEnd == 2) SetField(r.sendFormat, "8,N,1");
}

// The list names a file of the INI folder; a name with a folder in it reaches outside.
bool NamesAFileInTheFolder(const std::string& value)
{
    return value.find('/') == std::string::npos && value != "." && value != "..";
}

ModemEntry ListEntry(const std::string& key, const std::string& value)
{
    ModemEntry entry{key.substr(0, kNameMax), "", ""};
    // An empty value passes the test and leaves both file fields empty. For a value such as
    // ../X.INI no path is built; it is only kept in refusedFile.
    if (NamesAFileInTheFolder(value))
        entry.parameterFile = value.empty() ? std::string() : Sys().programDir + "INI/" + value;
    else
        entry.refusedFile = value;
    return entry;
}

}  // namespace

std::string ModemListFile()
{
    std::string file = ProfileReadText("System", "AllModems", "", kNameMax, Sys().iniFile);
    return file.empty() ? Sys().programDir + "INI/ALLDEV.INI" : file;
}

std::vector<ModemEntry> LoadModemList()
{
    const std::string file = ModemListFile();
    std::error_code error;
    // A missing list is not created by reading it.
    if (std::filesystem::file_size(file, error) == 0 || error) return {};
    std::vector<ModemEntry> list;
    for (const auto& [key, value] : ProfileReadSection(kListSection, kNameMax, file)) {
        // The count line shares the section with the modems and must not become an entry; its
        // number is not used.
        if (key == kCountKey) continue;
        list.push_back(ListEntry(key, value));
    }
    if (list.empty()) Trace("LoadModemList: keine Modems in %s", file.c_str());
    return list;
}

int PreselectedModem(const std::vector<ModemEntry>& list, std::string_view modemName, int chosenLast)
{
    if (list.empty()) return -1;
    // The remembered index may stem from a longer list, so it counts only while it still fits this
    // one.
    if (chosenLast >= 0 && chosenLast < static_cast<int>(list.size())) return chosenLast;
    if (!modemName.empty())
        for (size_t n = 0; n < list.size(); ++n)
            if (list[n].name.starts_with(modemName)) return static_cast<int>(n);
    return 0;
}

void ReadModemParameters(const std::string& parameterFile, ZugangRecord& r)
{
    std::error_code error;
    const std::string file = std::filesystem::is_regular_file(parameterFile, error) ? parameterFile : std::string();
    SetField(r.resetCommand, Parameter(file, "RESET"));
    SetField(r.dialCommand, Parameter(file, "ANWAHL"));
    // Without an ABWAHL key the prefix alone remains, so this field does not end up empty.
    SetField(r.hangupCommand, kHangupPrefix + Parameter(file, "ABWAHL"));
    SetField(r.connectAnswer, Parameter(file, "CONNECT"));
    SetField(r.initCommand, Parameter(file, "INIT"));
    SetField(r.portName, Parameter(file, "COM_PORT", kPortMax));
    TakeComPara(Parameter(file, "COM_PARA", kComParaMax), r);
    TakeLineEnd(ParameterNumber(file, "LINE_END", 1), r);
    r.dcdFlag = ParameterNumber(file, "DCD", 0) == 1 ? 1 : 0;
    const int pause = ParameterNumber(file, "PAUSE", 3);
    // The range is checked before narrowing to 16 bits, where -1 would turn into 65535. A pause of
    // 0 is kept; 100 gives 3.
    r.commandPause = static_cast<uint16_t>(pause >= 0 && pause <= 99 ? pause : 3);
    r.fifoFlag = 0;
}

}  // namespace kvd
