/*
 * Keeps a list of recently used directories in memory and in a profile file that the settings file
 * names. LoadDirectoryList fills the shared list, NoteDirectory finds or adds the directory of a
 * file mask and makes it current, and SaveDirectoryList writes the entries back. They all rely on
 * the entries being packed from slot 0, so that the first empty one ends the list. NoteDirectory
 * changes memory only, so a new entry outlives the program only after a save.
 */
#include "settings/DirectoryList.h"

#include <algorithm>

#include "common/profile/ProfileFile.h"
#include "settings/SystemSettings.h"

namespace kvd {

namespace {

constexpr const char* kSection = "Directorys";

std::string EntryKey(int n) { return "Entry" + std::to_string(n); }

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameDirectory(const std::string& a, const std::string& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return AsciiUpper(x) == AsciiUpper(y); });
}

// The drive and directory of a mask without the trailing '/'; the root keeps its '/'.
std::string MaskDirectory(const std::string& mask)
{
    size_t slash = mask.rfind('/');
    if (slash == std::string::npos) return "";
    return slash == 0 ? "/" : mask.substr(0, slash);
}

int FreeSlot(DirectoryList& list)
{
    for (int n = 0; n < kDirListSlots; ++n)
        if (list.entries[n].empty()) return n;
    // With all slots taken, every entry moves down by one and the oldest lands in the last slot,
    // where the caller overwrites it. Indexes held from before then point one entry too far.
    std::rotate(list.entries.begin(), list.entries.begin() + 1, list.entries.end());
    return kDirListSlots - 1;
}

}  // namespace

DirectoryList& DirList()
{
    static DirectoryList list;
    return list;
}

std::string DirectoryListFile()
{
    const char* ini = Sys().iniFile.c_str();
    std::string file = ProfileReadText("System", "FlbDirList", "", 253, ini);
    if (file.empty()) {
        file = Sys().programDir + "DIRLST.BIN";
        ProfileWriteString("System", "FlbDirList", file.c_str(), ini);
    }
    return file;
}

void LoadDirectoryList()
{
    DirectoryList& list = DirList();
    list = DirectoryList{};
    std::string file = DirectoryListFile();
    for (int n = 0; n < kDirListSlots; ++n) {
        list.entries[n] = ProfileReadText(kSection, EntryKey(n).c_str(), "", kDirEntryMax, file);
        if (list.entries[n].empty()) break;
    }
}

void SaveDirectoryList()
{
    std::string file = DirectoryListFile();
    for (int n = 0; n < kDirListSlots; ++n) {
        const std::string& entry = DirList().entries[n];
        ProfileWriteString(kSection, EntryKey(n).c_str(), entry.c_str(), file.c_str());
        // The stop comes after the write: the empty entry must reach the file, or the rest of a
        // longer list stored earlier would be read back.
        if (entry.empty()) break;
    }
}

int NoteDirectory(const std::string& mask)
{
    std::string dir = MaskDirectory(mask);
    if (dir.empty() || dir.size() > kDirEntryMax) return -1;
    DirectoryList& list = DirList();
    for (int n = 0; n < kDirListSlots && !list.entries[n].empty(); ++n)
        if (SameDirectory(list.entries[n], dir)) return list.current = n;
    int slot = FreeSlot(list);
    list.entries[slot] = dir;
    return list.current = slot;
}

}  // namespace kvd
