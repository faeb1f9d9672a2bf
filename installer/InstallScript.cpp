/*
 * Turns the installation script's text into an InstallScript, with the source and target
 * directories already joined to or filled into the values. ReadInstallScript drives the work: it
 * checks the file, clears the result and then runs one reader for each kind of section. The
 * readers walk through keys numbered from 0 and append in that order, so the numbering becomes the
 * order of the lists. SplitParts and FillPattern do the text work for them.
 */
#include "installer/InstallScript.h"

#include <sys/stat.h>

#include "common/platform/Platform.h"
#include "common/profile/ProfileFile.h"

namespace kvd {

namespace {

constexpr int kValueLength = 298;
constexpr int kEntryValueLength = 253;
constexpr int kPathLength = 349;  // a copy-list path of 350 bytes with its terminator

std::string Read(const std::string& file, const char* section, const std::string& key, int maximum = kValueLength)
{
    return ProfileReadText(section, key.c_str(), "", maximum, file);
}

std::string Cut(std::string text, size_t length)
{
    if (text.size() > length) text.resize(length);
    return text;
}

void ReadCopyList(const std::string& file, const std::string& sourceDir, const std::string& targetDir,
                  InstallScript& script)
{
    const int count = ProfileReadInt("CopyFileList", "NumCopy", 0, file.c_str());
    for (int n = 0; n < count; ++n) {
        const std::string value = Read(file, "CopyFileList", std::to_string(n));
        if (value.empty()) {
            Trace("Fehler in INSTALL.INI, Eintrag %d=<%s> nicht gefunden", n, value.c_str());
            // The empty pair keeps position n of the list equal to key n.
            script.copyList.push_back({});
            continue;
        }
        // With the target /opt/kvd/, the value a.dat,sub/b.dat gets the destination
        // /opt/kvd/sub/b.dat; without a comma the destination is the target directory alone.
        const std::vector<std::string> parts = SplitParts(value, 2);
        script.copyList.push_back({Cut(sourceDir + parts[0], kPathLength), Cut(targetDir + parts[1], kPathLength)});
    }
}

void ReadDirectories(const std::string& file, const std::string& targetDir, InstallScript& script)
{
    // Without NumDirs, 128 keys are tried; a missing one adds the bare target directory.
    const int count = ProfileReadInt("CreateDir", "NumDirs", 128, file.c_str());
    for (int n = 0; n < count; ++n)
        script.directories.push_back(targetDir + Read(file, "CreateDir", std::to_string(n)));
}

IniFileSpec ReadIniFile(const std::string& file, const std::string& targetDir, int i)
{
    const std::string section = "CreateIni" + std::to_string(i);
    IniFileSpec spec{targetDir + Read(file, section.c_str(), "IniFile"), {}};
    const int headers = ProfileReadInt(section.c_str(), "NumHeaders", 1, file.c_str());
    for (int h = 0; h < headers; ++h) {
        // The key names are built from the numbers: Header0 names the section to write,
        // Header0EntryNum counts its entries and Header0Entry0 holds the first key and value.
        const std::string header = "Header" + std::to_string(h);
        const std::string name = Read(file, section.c_str(), header);
        const int count = ProfileReadInt(section.c_str(), (header + "EntryNum").c_str(), 0, file.c_str());
        for (int e = 0; e < count; ++e) {
            const std::string value =
                Read(file, section.c_str(), header + "Entry" + std::to_string(e), kEntryValueLength);
            std::vector<std::string> parts = SplitParts(value, 2);
            // A value is treated as a pattern just when it begins with a percent sign; a later %s
            // in other values stays as written.
            if (!parts[1].empty() && parts[1][0] == '%') parts[1] = FillPattern(parts[1], targetDir, 1);
            spec.entries.push_back({name, parts[0], parts[1]});
        }
    }
    return spec;
}

std::vector<DesktopSpec> ReadDesktopList(const std::string& file, const std::string& prefix,
                                         const std::string& targetDir)
{
    std::vector<DesktopSpec> list;
    // These lists have no count key: the first missing or empty number ends them, so a gap hides
    // whatever follows it.
    for (int n = 0;; ++n) {
        const std::string value = Read(file, "Folder", prefix + std::to_string(n));
        if (value.empty()) break;
        const std::vector<std::string> parts = SplitParts(value, 4);
        list.push_back({parts[0], parts[1], FillPattern(parts[2], targetDir, 2), parts[3]});
    }
    return list;
}

bool Readable(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

// The search goes on behind each replaced %s, so a %s inside targetDir is not expanded again. With
// /x/ and limit 2, %sA;%sB;%s becomes /x/A;/x/B;%s.
std::string FillPattern(const std::string& pattern, const std::string& targetDir, int limit)
{
    std::string out;
    size_t at = 0;
    for (int done = 0; done < limit; ++done) {
        const size_t hit = pattern.find("%s", at);
        if (hit == std::string::npos) break;
        out += pattern.substr(at, hit - at) + targetDir;
        at = hit + 2;
    }
    return out + pattern.substr(at);
}

// The value a,b,c with count 2 gives a and b,c; a alone with count 4 gives a and three empty
// parts. Callers index the result without checking its size, which relies on the final resize.
std::vector<std::string> SplitParts(const std::string& value, int count)
{
    std::vector<std::string> parts;
    size_t at = 0;
    for (int i = 0; i + 1 < count; ++i) {
        const size_t comma = value.find(',', at);
        if (comma == std::string::npos) break;
        parts.push_back(value.substr(at, comma - at));
        at = comma + 1;
    }
    parts.push_back(at <= value.size() ? value.substr(at) : "");
    parts.resize(count);
    return parts;
}

bool ReadInstallScript(const std::string& sourceDir, const std::string& targetDir, InstallScript& script)
{
    const std::string file = sourceDir + kInstallScriptName;
    if (!Readable(file)) return false;
    // Cleared only once the file is found, so an absent file leaves the caller's script untouched.
    script = {};
    ReadCopyList(file, sourceDir, targetDir, script);
    if (script.copyList.empty()) return false;
    ReadDirectories(file, targetDir, script);
    const int iniFiles = ProfileReadInt("CreateIni", "NumIniFiles", 1, file.c_str());
    for (int i = 0; i < iniFiles; ++i) script.iniFiles.push_back(ReadIniFile(file, targetDir, i));
    script.folders = ReadDesktopList(file, "CreateFolder", targetDir);
    script.entries = ReadDesktopList(file, "CreateEntry", targetDir);
    script.header1 = Read(file, "INSTSYSTEM", "INSTHEADER1");
    script.header2 = Read(file, "INSTSYSTEM", "INSTHEADER2");
    script.font1 = ProfileReadText("INSTSYSTEM", "FONTH1", "28.Helv", kValueLength, file);
    script.font2 = ProfileReadText("INSTSYSTEM", "FONTH2", "22.Helv", kValueLength, file);
    return true;
}

}  // namespace kvd
