/*
 * Keeps a table of passwords, each tied to a screen position, provider and page, and stores it as
 * fixed-size binary entries. Passwords are plain in memory and scrambled in the file: loading
 * decodes an entry and then unscrambles it, saving scrambles a copy and then encodes it.
 * LoadContextPasswords sizes the table and so has to run before the searches can find anything. It
 * also sets the flag that stops later saves from replacing a file that could not be opened.
 */
#include "settings/ContextPasswords.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "common/platform/Platform.h"
#include "common/platform/RegularFile.h"
#include "common/profile/AtomicFile.h"
#include "settings/AccessScrambler.h"
#include "settings/SystemSettings.h"
#include "settings/ZugangRecord.h"

namespace kvd {

namespace {

// Byte positions within a stored entry: name and password come before 256, three two-byte numbers
// fill 256 to 261, and the provider has the 128 bytes from 262 up to the page at 390. Moving one
// makes existing files unreadable.
constexpr size_t kRowOffset = 256, kColumnOffset = 258, kAutoOffset = 260, kProviderOffset = 262, kPageOffset = 390;
constexpr const char* kDefaultFileName = "KONTEXT.PSW";
// The service's own information page.
constexpr const char* kDefaultPasswordText = "*1#";

// Low byte first whatever the machine's own order, so 0x0117 is stored as 17 01; Word reads it
// back the same way.
void PutWord(uint8_t* at, uint16_t value)
{
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

uint16_t Word(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }

// A field from the file is always read up to its own end at most.
template <size_t N>
void TakeField(char (&field)[N], const uint8_t* from)
{
    std::memcpy(field, from, N);
    field[N - 1] = '\0';
}

void ScramblePassword(char (&text)[128])
{
    // The length is taken up to the first zero byte, in both directions. A scrambled text
    // containing a zero would be cut short when loaded, which is what ContextPasswordStorable
    // tests for.
    ScrambleAccessData(reinterpret_cast<uint8_t*>(text), FieldText(text).size());
}

// The settings give the file; a program directory without that setting keeps
// its context passwords beside its accesses, so that new ones are not lost.
std::string ContextFileName()
{
    const SystemSettings& s = Sys();
    if (!s.kontextPswFileName.empty() || s.programDir.empty()) return s.kontextPswFileName;
    return s.programDir + kDefaultFileName;
}

// A file that exists but cannot be read is never replaced by an empty table.
bool g_fileUnreadable = false;

// Reads whole entries until the file or the table ends.
void ReadEntries(std::FILE* file, std::vector<KontextPsw>& table)
{
    uint8_t bytes[kKontextPswSize];
    for (KontextPsw& entry : table) {
        // A partial entry at the end of the file is dropped, and the table entries from there on
        // stay empty.
        if (std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes) return;
        DecodeKontextPsw(bytes, entry);
        ScramblePassword(entry.password);
    }
}

}  // namespace

std::vector<KontextPsw>& KontextPasswords()
{
    static std::vector<KontextPsw> table;
    return table;
}

void EncodeKontextPsw(const KontextPsw& e, uint8_t* bytes)
{
    std::memcpy(bytes, e.name, sizeof e.name);
    std::memcpy(bytes + sizeof e.name, e.password, sizeof e.password);
    PutWord(bytes + kRowOffset, e.row);
    PutWord(bytes + kColumnOffset, e.column);
    PutWord(bytes + kAutoOffset, e.autoSend);
    std::memcpy(bytes + kProviderOffset, e.provider, sizeof e.provider);
    std::memcpy(bytes + kPageOffset, e.page, sizeof e.page);
}

void DecodeKontextPsw(const uint8_t* bytes, KontextPsw& e)
{
    TakeField(e.name, bytes);
    TakeField(e.password, bytes + sizeof e.name);
    e.row = Word(bytes + kRowOffset);
    e.column = Word(bytes + kColumnOffset);
    e.autoSend = Word(bytes + kAutoOffset);
    TakeField(e.provider, bytes + kProviderOffset);
    TakeField(e.page, bytes + kPageOffset);
}

KontextPsw DefaultKontextPsw()
{
    // The braces zero the column and autoSend, so an automatic search passes over this entry.
    KontextPsw e{};
    SetField(e.name, kDefaultKontextPswName);
    SetField(e.password, kDefaultPasswordText);
    e.row = 23;
    SetField(e.provider, "Bildschirmtext");
    SetField(e.page, "0a");
    return e;
}

int LoadContextPasswords()
{
    std::vector<KontextPsw>& table = KontextPasswords();
    // At least one entry even for a setting of 0 or less, because table[0] is filled below when
    // there is no file.
    table.assign(static_cast<size_t>(std::clamp(Sys().numKontextPsw, 1, kMaxKontextPsw)), KontextPsw{});
    const std::string path = ContextFileName();
    std::error_code error;
    g_fileUnreadable = false;
    if (path.empty() || !std::filesystem::exists(path, error)) {
        table[0] = DefaultKontextPsw();
        // The default entry is written at once, so the next start finds a file; with an empty path
        // the save does nothing.
        SaveContextPasswords();
        return static_cast<int>(table.size());
    }
    // A FIFO or device in the file's place would block the start or be read as entries.
    std::FILE* file = OpenRegularStream(path);
    if (!file) {
        g_fileUnreadable = true;
        return static_cast<int>(table.size());
    }
    ReadEntries(file, table);
    std::fclose(file);
    return static_cast<int>(table.size());
}

int SaveContextPasswords()
{
    std::vector<KontextPsw>& table = KontextPasswords();
    const std::string path = ContextFileName();
    if (table.empty() || path.empty() || g_fileUnreadable) return 0;
    std::string bytes(table.size() * kKontextPswSize, '\0');
    for (size_t n = 0; n < table.size(); ++n) {
        // Works on a copy, so that the table in memory keeps its readable passwords for matching.
        KontextPsw entry = table[n];
        ScramblePassword(entry.password);
        EncodeKontextPsw(entry, reinterpret_cast<uint8_t*>(bytes.data()) + n * kKontextPswSize);
    }
    // The texts are passwords: readable by the owner alone.
    if (!WriteFileAtomically(path, bytes, 0600)) Trace("SaveContextPasswords: nicht geschrieben");
    return static_cast<int>(table.size());
}

int MatchContextPassword(int row, int column, std::string_view provider, std::string_view page, bool automatic)
{
    const std::vector<KontextPsw>& table = KontextPasswords();
    for (size_t n = 0; n < table.size(); ++n) {
        const KontextPsw& e = table[n];
        // An entry without a provider is never matched, not even when the provider searched for is
        // empty.
        if (FieldText(e.provider).empty() || e.row != row || e.column != column) continue;
        if (FieldText(e.provider) != provider || FieldText(e.page) != page) continue;
        // An automatic search goes on past a fitting entry without autoSend, so a later entry for
        // the same place can still be found.
        if (!automatic || e.autoSend) return static_cast<int>(n);
    }
    return -1;
}

int FirstFreeContextPassword()
{
    const std::vector<KontextPsw>& table = KontextPasswords();
    for (size_t n = 0; n < table.size(); ++n)
        if (FieldText(table[n].name).empty()) return static_cast<int>(n);
    return -1;
}

std::string AutomaticContextPswName(int index)
{
    char name[16];
    // Pads to two digits: 7 gives "PSW07", while 100 gives "PSW100".
    std::snprintf(name, sizeof name, "PSW%02d", index);
    return name;
}

bool ContextPasswordStorable(std::string_view text)
{
    // Leaves room for the closing zero byte: 127 bytes are the most a password may have.
    if (text.size() >= sizeof KontextPsw::password) return false;
    std::string scrambled(text);
    ScrambleAccessData(reinterpret_cast<uint8_t*>(scrambled.data()), scrambled.size());
    // A byte equal to its mask byte scrambles to zero, as 0x41 does under the mask 0x41, and would
    // end the stored text early. The result therefore depends on the masks and on whether the
    // byte's position is even or odd.
    return scrambled.find('\0') == std::string::npos;
}

}  // namespace kvd
