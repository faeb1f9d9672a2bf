// The installation script INSTALL.INI: which files to copy, which directories
// and settings files to make, and which desktop folders and objects to create.
// The installer knows no file of the product but the main program; everything
// else comes from here.
#pragma once

#include <string>
#include <vector>

namespace kvd {

struct CopyEntry {
    std::string source;       // source directory + first part
    std::string destination;  // target directory + rest
};

struct IniEntry {
    std::string section, key, value;  // value with the target directory filled in
};

struct IniFileSpec {
    std::string path;  // target directory + IniFile
    std::vector<IniEntry> entries;
};

// A desktop folder or object: class, title, settings, location.
struct DesktopSpec {
    std::string objectClass, title, settings, location;
};

struct InstallScript {
    std::vector<CopyEntry> copyList;
    std::vector<std::string> directories;  // target directory + value
    std::vector<IniFileSpec> iniFiles;
    std::vector<DesktopSpec> folders;
    std::vector<DesktopSpec> entries;  // settings already filled with the target directory
    std::string header1, header2;
    std::string font1, font2;
};

// The file name of the script in the source directory.
inline constexpr const char* kInstallScriptName = "INSTALL.INI";

// Reads the script of sourceDir for targetDir (both ending in '/'). False
// when INSTALL.INI cannot be read or names no file to copy: an installation
// from it would record a program directory that holds no program.
bool ReadInstallScript(const std::string& sourceDir, const std::string& targetDir, InstallScript& script);

// Every "%s" of the pattern replaced by the target directory, at most limit
// times; no other character of the pattern has a meaning.
std::string FillPattern(const std::string& pattern, const std::string& targetDir, int limit);

// The parts of a value split at its commas: the first count - 1 commas split,
// the last part keeps the rest. Missing parts are empty.
std::vector<std::string> SplitParts(const std::string& value, int count);

}  // namespace kvd
