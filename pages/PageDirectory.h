// The page directory SEITEN.DAT: the user's favourite pages as fixed records
// of 467 bytes, newest first. Nothing is kept in memory between calls; every
// operation reads the file afresh and writes it back whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kvd {

constexpr size_t kPageEntrySize = 467;
constexpr size_t kPageEntryTitleOffset = 1, kPageEntryTitleWidth = 30;
constexpr size_t kPageEntryNameOffset = 31, kPageEntryNameWidth = 90;
constexpr size_t kPageEntryNumberOffset = 121, kPageEntryNumberWidth = 90;
constexpr size_t kPageEntryLinkOffset = 211, kPageEntryLinkWidth = 256;

struct PageEntry {
    std::string title;  // the entry dialog's title; never read from the file
    std::string name;
    std::string number;  // empty or decimal digits
    std::string link;    // a macro or REXX program; empty = not linked
};

// The default entry: the overview page of the simulated service.
PageEntry DefaultPageEntry();

// The directory file as bytes; an incomplete last record stays in them.
using DirectoryBytes = std::vector<uint8_t>;

size_t PageEntryCount(const DirectoryBytes& bytes);
PageEntry PageEntryAt(const DirectoryBytes& bytes, size_t index);
void StorePageEntry(DirectoryBytes& bytes, size_t index, const PageEntry& entry);
// Index of the first entry with exactly this name, or -1.
int FindPageEntry(const DirectoryBytes& bytes, const std::string& name);
std::vector<std::string> PageEntryNames(const DirectoryBytes& bytes);

std::string DirectoryPath();
std::string DirectoryBackupPath();

enum DirectoryResult : int { DIR_OK = 0, DIR_NO_MEMORY = 1, DIR_READ_FAILED = 2 };
// A missing file reads as an empty directory.
int ReadDirectory(DirectoryBytes& bytes);
// False when fewer bytes were written than asked.
bool WriteDirectory(const DirectoryBytes& bytes);

// What the directory needs from the shell. Entries the shell does not name do
// nothing (messages are not shown, no program is run, the file dialog is cancelled).
struct PageDirectoryHooks {
    int (*messageById)(int messageId, int style, bool alarm) = [](int, int, bool) { return 0; };
    int (*fileDialog)(int titleMessageId, int buttonMessageId, std::string& mask,
                      std::string& result) = [](int, int, std::string&, std::string&) { return 0; };
    void (*statusEvent)(int event) = [](int) {};  // application status events 6 to 9
    void (*runRexx)(const std::string& program) = [](const std::string&) {};
    bool (*loadMacro)(const std::string& macro) = [](const std::string&) { return false; };
    void (*setMacroFollowUp)(const std::string& keys) = [](const std::string&) {};
    void (*logoOff)() = [] {};
};

const PageDirectoryHooks& DirectoryHooks();
void SetPageDirectoryHooks(const PageDirectoryHooks& hooks);
// A warning box with a single Cancel button and the alarm beep.
void DirectoryMessage(int messageId);

// 1 when added; otherwise 0 after the message (112, 114, 124 or 115).
int AddPageEntry(const PageEntry& entry);
// Removes the entry at index, keeping the old file as SEITEN.BAK; 1 when done,
// else 0 after the message (116, 114 or 115).
int DeletePageEntry(int index);

// Start-up: the names at the end of the combobox's list, the first selected.
void FillDirectoryCombobox();
// Set while the combobox's text change comes from RefillDirectoryCombobox;
// the main window clears it when it sees that notification.
extern bool g_ignoreComboboxChange;
void RefillDirectoryCombobox();

// The page request of an entry: initiator, the digits, terminator; empty
// when the entry has no number.
std::string PageRequest(const std::string& number);
// Requests the page of the first entry of this name, or runs its link.
void GoToPageEntry(const std::string& name);

}  // namespace kvd
