/*
 * Reads, edits and writes the page directory file and acts on its entries. Each operation loads
 * the bytes through ReadDirectory, works on fixed-size records in that buffer and replaces the
 * file through WriteDirectory when it changes them. The combobox functions fill the list from the
 * same bytes and add the default entry to an empty directory. GoToPageEntry turns a chosen name
 * back into an entry and sends its page request or starts its linked program through g_hooks.
 */
#include "pages/PageDirectory.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "common/platform/Platform.h"
#include "common/platform/RegularFile.h"
#include "common/profile/AtomicFile.h"
#include "line/SendCode.h"
#include "settings/SystemSettings.h"

namespace kvd {

namespace {

PageDirectoryHooks g_hooks;

constexpr int kNoMemoryToAdd = 112, kReadFailed = 114, kWriteFailed = 115;
constexpr int kNoMemoryToRead = 116, kNameExists = 124;

std::string Field(const uint8_t* rec, size_t offset, size_t width)
{
    const char* p = reinterpret_cast<const char*>(rec + offset);
    // At most width - 1 bytes are looked at, so a field without a zero byte still ends inside the
    // record.
    return std::string(p, strnlen(p, width - 1));
}

// Texts are UTF-8; one too long for its field is cut before a whole character.
void PutField(uint8_t* rec, size_t offset, size_t width, const std::string& text)
{
    // One byte is kept for the ending zero, so the 90-byte name field holds 89 bytes. When byte 89
    // of a longer text continues a character, n steps back to that character's first byte and the
    // whole character is left out.
    size_t n = std::min(text.size(), width - 1);
    if (n < text.size())
        while (n > 0 && (static_cast<uint8_t>(text[n]) & 0xC0) == 0x80) --n;
    // Clearing the whole field first ends the text and leaves nothing of an earlier, longer one
    // behind.
    std::memset(rec + offset, 0, width);
    std::memcpy(rec + offset, text.data(), n);
}

bool HasLink(const std::string& link, std::initializer_list<const char*> extensions)
{
    return std::any_of(extensions.begin(), extensions.end(),
                       [&](const char* e) { return link.find(e) != std::string::npos; });
}

void StatusEvent(int event) { g_hooks.statusEvent(event); }

void RunRexxEntry(const std::string& link, const std::string& request)
{
    StatusEvent(8);
    g_hooks.runRexx(link);
    StatusEvent(9);
    SendText(request);
}

void RunMacroEntry(const std::string& link, const std::string& request)
{
    // A macro that does not load ends the whole action: no events, and the page is not requested
    // either.
    if (!g_hooks.loadMacro(link)) return;
    StatusEvent(6);
    g_hooks.setMacroFollowUp(request);
    StatusEvent(7);
}

// The directory as the combobox shows it: never without an entry.
bool ReadForCombobox(DirectoryBytes& bytes)
{
    // Only lack of memory stops here. After a failed read the bytes are empty, so the code below
    // calls AddPageEntry, which reads the file itself and reports a failure that persists.
    if (ReadDirectory(bytes) == DIR_NO_MEMORY) {
        DirectoryMessage(113);
        return false;
    }
    if (PageEntryCount(bytes) == 0) {
        AddPageEntry(DefaultPageEntry());
        // Read again because AddPageEntry changes the file, not this buffer; when adding failed,
        // the list can stay empty.
        ReadDirectory(bytes);
    }
    return true;
}

}  // namespace

bool g_ignoreComboboxChange = false;

PageEntry DefaultPageEntry() { return PageEntry{"", "KVD Testdienst", "0", ""}; }

// The division drops an incomplete last record: 1000 bytes count as 2 entries, with 66 bytes left
// over.
size_t PageEntryCount(const DirectoryBytes& bytes) { return bytes.size() / kPageEntrySize; }

PageEntry PageEntryAt(const DirectoryBytes& bytes, size_t index)
{
    const uint8_t* rec = bytes.data() + index * kPageEntrySize;
    return PageEntry{"", Field(rec, kPageEntryNameOffset, kPageEntryNameWidth),
                     Field(rec, kPageEntryNumberOffset, kPageEntryNumberWidth),
                     Field(rec, kPageEntryLinkOffset, kPageEntryLinkWidth)};
}

// The caller must have made room for the record at index. The fields follow one another without
// gaps, and the last one ends with the record: 211 + 256 = 467.
void StorePageEntry(DirectoryBytes& bytes, size_t index, const PageEntry& entry)
{
    uint8_t* rec = bytes.data() + index * kPageEntrySize;
    rec[0] = 0;
    PutField(rec, kPageEntryTitleOffset, kPageEntryTitleWidth, entry.title);
    PutField(rec, kPageEntryNameOffset, kPageEntryNameWidth, entry.name);
    PutField(rec, kPageEntryNumberOffset, kPageEntryNumberWidth, entry.number);
    PutField(rec, kPageEntryLinkOffset, kPageEntryLinkWidth, entry.link);
}

int FindPageEntry(const DirectoryBytes& bytes, const std::string& name)
{
    for (size_t i = 0; i < PageEntryCount(bytes); ++i)
        if (PageEntryAt(bytes, i).name == name) return static_cast<int>(i);
    return -1;
}

std::vector<std::string> PageEntryNames(const DirectoryBytes& bytes)
{
    std::vector<std::string> names;
    for (size_t i = 0; i < PageEntryCount(bytes); ++i) names.push_back(PageEntryAt(bytes, i).name);
    return names;
}

std::string DirectoryPath() { return Sys().programDir + "SEITEN.DAT"; }
std::string DirectoryBackupPath() { return Sys().programDir + "SEITEN.BAK"; }

int ReadDirectory(DirectoryBytes& bytes)
{
    bytes.clear();
    std::FILE* f = OpenRegularStream(DirectoryPath());
    if (!f) return errno == ENOENT ? DIR_OK : DIR_READ_FAILED;
    int result = DIR_OK;
    long length = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) length = std::ftell(f);
    if (length < 0 || std::fseek(f, 0, SEEK_SET) != 0) {
        result = DIR_READ_FAILED;
    } else {
        try {
            bytes.resize(static_cast<size_t>(length));
            if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) result = DIR_READ_FAILED;
        } catch (const std::bad_alloc&) {
            result = DIR_NO_MEMORY;
        }
    }
    std::fclose(f);
    // A failure leaves no partial bytes behind, so callers that go on regardless see an empty
    // directory.
    if (result != DIR_OK) bytes.clear();
    return result;
}

bool WriteDirectory(const DirectoryBytes& bytes)
{
    return WriteFileAtomically(DirectoryPath(),
                               std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

const PageDirectoryHooks& DirectoryHooks() { return g_hooks; }
void SetPageDirectoryHooks(const PageDirectoryHooks& hooks) { g_hooks = hooks; }

void DirectoryMessage(int messageId) { g_hooks.messageById(messageId, MB_CANCEL, true); }

int AddPageEntry(const PageEntry& entry)
{
    DirectoryBytes old;
    const int read = ReadDirectory(old);
    if (read != DIR_OK) {
        DirectoryMessage(read == DIR_NO_MEMORY ? kNoMemoryToAdd : kReadFailed);
        return 0;
    }
    // The new record gets a buffer of its own and the old bytes are put behind it, which keeps the
    // newest first. Title and link are stored empty whatever the entry holds.
    DirectoryBytes bytes(kPageEntrySize, 0);
    StorePageEntry(bytes, 0, PageEntry{"", entry.name, entry.number, ""});
    if (FindPageEntry(old, PageEntryAt(bytes, 0).name) >= 0) {  // compared as stored
        DirectoryMessage(kNameExists);
        return 0;
    }
    bytes.insert(bytes.end(), old.begin(), old.end());
    if (!WriteDirectory(bytes)) {
        DirectoryMessage(kWriteFailed);
        return 0;
    }
    return 1;
}

int DeletePageEntry(int index)
{
    DirectoryBytes bytes;
    const int read = ReadDirectory(bytes);
    if (read != DIR_OK) {
        DirectoryMessage(read == DIR_NO_MEMORY ? kNoMemoryToRead : kReadFailed);
        return 0;
    }
    // An index outside the complete records changes nothing and brings no message.
    if (index < 0 || static_cast<size_t>(index) >= PageEntryCount(bytes)) return 0;
    // The old directory stays in place until the shortened one replaces it
    // whole; SEITEN.BAK is a copy of it.
    WriteFileAtomically(DirectoryBackupPath(),
                        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // Index 2 takes out bytes 934 to 1400, and whatever follows moves up.
    const auto first = bytes.begin() + static_cast<long>(index * kPageEntrySize);
    bytes.erase(first, first + kPageEntrySize);
    if (WriteDirectory(bytes)) return 1;
    DirectoryMessage(kWriteFailed);
    return 0;
}

void FillDirectoryCombobox()
{
    DirectoryBytes bytes;
    if (!ReadForCombobox(bytes)) return;
    for (const std::string& name : PageEntryNames(bytes)) Plat().ComboInsert(TGT_COMBOBOX, name);
    Plat().ComboSelect(TGT_COMBOBOX, 0);
}

void RefillDirectoryCombobox()
{
    Plat().ComboClear(TGT_COMBOBOX);
    DirectoryBytes bytes;
    if (!ReadForCombobox(bytes)) return;
    const std::vector<std::string> names = PageEntryNames(bytes);
    for (const std::string& name : names) Plat().ComboInsert(TGT_COMBOBOX, name);
    // Set before the text changes, so that the notification already finds it true.
    g_ignoreComboboxChange = true;
    if (!names.empty()) Plat().ComboSetText(TGT_COMBOBOX, names.front());
}

std::string PageRequest(const std::string& number)
{
    // Without a number there is no request at all, not a bare pair of codes. The number 0 becomes
    // three characters: initiator, 0, terminator.
    if (number.empty()) return "";
    return char(KEY_CODE_INITIATOR) + number + char(KEY_CODE_TERMINATOR);
}

void GoToPageEntry(const std::string& name)
{
    DirectoryBytes bytes;
    if (ReadDirectory(bytes) == DIR_NO_MEMORY) DirectoryMessage(kNoMemoryToAdd);
    const int index = FindPageEntry(bytes, name);
    if (index < 0) return;
    const PageEntry entry = PageEntryAt(bytes, static_cast<size_t>(index));
    const std::string request = PageRequest(entry.number);
    // The extension found in the link decides, REXX before macro. A link with none of these
    // spellings sends nothing; only an unlinked entry requests its page directly.
    if (HasLink(entry.link, {".CMD", ".cmd", ".REX", ".rex"}))
        RunRexxEntry(entry.link, request);
    else if (HasLink(entry.link, {".mko", ".MKO"}))
        RunMacroEntry(entry.link, request);
    else if (entry.link.empty())
        SendText(request);
}

}  // namespace kvd
