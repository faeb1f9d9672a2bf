// The recent-directory list offered by the file dialog: up to 64 directories
// (without trailing '/'), filled from slot 0 without gaps, kept in DIRLST.BIN.
#pragma once

#include <array>
#include <string>

namespace kvd {

constexpr int kDirListSlots = 64;
constexpr int kDirEntryMax = 349;

struct DirectoryList {
    std::array<std::string, kDirListSlots> entries;  // an empty entry ends the list
    int current = 0;
};

DirectoryList& DirList();

// The list file named by FlbDirList; a missing name is set to the program
// directory's DIRLST.BIN at once.
std::string DirectoryListFile();
void LoadDirectoryList();
void SaveDirectoryList();
// Makes the directory of mask the current entry, adding it when it is not in
// the list (ignoring the case of A to Z). A full list gives up its oldest
// entry. Returns the current index, or -1 for a mask without a directory or
// with one too long for a slot.
int NoteDirectory(const std::string& mask);

}  // namespace kvd
