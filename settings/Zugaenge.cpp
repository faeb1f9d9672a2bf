/*
 * Holds the access table in memory and moves it to and from a scrambled file of fixed-size
 * records. Loading checks the first bytes, unscrambles the whole content and decodes record by
 * record; saving hashes the passwords, encodes, scrambles and replaces the file. The same
 * scrambling call serves both directions, so applying it twice must give back the input. Callers
 * work on the one static table, through indices that hold only until an entry is removed.
 */
#include "settings/Zugaenge.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "common/platform/RegularFile.h"
#include "common/profile/AtomicFile.h"
#include "common/profile/ProfileFile.h"
#include "settings/AccessPassword.h"
#include "settings/AccessScrambler.h"
#include "settings/SecretMemory.h"
#include "settings/SystemSettings.h"

namespace kvd {

namespace {

constexpr char kMagic[4] = {'Z', 'D', 'A', 'T'};

std::string NamedZugangFile() { return ProfileReadText("System", "ZugangFileName", "", 253, Sys().iniFile); }

std::string DefaultZugangFile() { return Sys().programDir + "ALLZG.BIN"; }

bool MagicMatches(std::FILE* file)
{
    // These four bytes are unscrambled by themselves, so the result for the first bytes must not
    // depend on the length passed.
    uint8_t magic[sizeof kMagic] = {};
    if (std::fread(magic, 1, sizeof magic, file) != sizeof magic) return false;
    ScrambleAccessData(magic, sizeof magic);
    return std::memcmp(magic, kMagic, sizeof kMagic) == 0;
}

// The number of records is the file's length: NumZugaenge is only a copy of
// it, which an older or hand-edited settings file may lack or get wrong, and a
// table cut to that copy would lose the other accesses at the next save. A
// record cut short keeps what the file holds of it; the rest stays zero.
int RecordsIn(std::FILE* file)
{
    struct stat st {};
    if (fstat(fileno(file), &st) != 0) return 0;
    // Rounds up: two full records and one more byte count as 3.
    const auto records = (static_cast<size_t>(st.st_size) + kZugangSize - 1) / kZugangSize;
    return static_cast<int>(std::min<size_t>(records, kMaxZugaenge));
}

bool ReadTable(const std::string& path, std::vector<uint8_t>& bytes)
{
    std::FILE* file = OpenRegularStream(path);
    if (!file) return false;
    bool matches = MagicMatches(file);
    size_t length = 0;
    if (matches) {
        bytes.assign(static_cast<size_t>(RecordsIn(file)) * kZugangSize, 0);
        // Back to the start, because the four magic bytes belong to the first record.
        std::rewind(file);
        length = std::fread(bytes.data(), 1, bytes.size(), file);
    }
    std::fclose(file);
    // Only the bytes read are unscrambled; the zeros that fill up a short last record would
    // otherwise turn into other values.
    ScrambleAccessData(bytes.data(), length);
    return matches;
}

// A plain-text password of an older file becomes a hash before it is stored.
void HashPasswords(ZugangRecord& record)
{
    HashAccessPassword(record.usagePassword);
    HashAccessPassword(record.changePassword);
}

// The fields a new access takes over from its template; passwords, answers,
// FIFO sizes and fees stay empty.
void CopyFromTemplate(const ZugangRecord& from, ZugangRecord& to)
{
    std::memcpy(to.folgeKommando, from.folgeKommando, sizeof to.folgeKommando);
    std::memcpy(to.modemName, from.modemName, sizeof to.modemName);
    std::memcpy(to.portName, from.portName, sizeof to.portName);
    std::memcpy(to.baudRate, from.baudRate, sizeof to.baudRate);
    std::memcpy(to.resetCommand, from.resetCommand, sizeof to.resetCommand);
    std::memcpy(to.initCommand, from.initCommand, sizeof to.initCommand);
    std::memcpy(to.dialCommand, from.dialCommand, sizeof to.dialCommand);
    std::memcpy(to.hangupCommand, from.hangupCommand, sizeof to.hangupCommand);
    std::memcpy(to.dialFormat, from.dialFormat, sizeof to.dialFormat);
    std::memcpy(to.sendFormat, from.sendFormat, sizeof to.sendFormat);
    to.dcdFlag = from.dcdFlag;
    to.timeout = from.timeout;
    to.dialAttempts = from.dialAttempts;
    to.crFlag = from.crFlag;
    to.lfFlag = from.lfFlag;
    to.commandPause = from.commandPause;
    to.fifoFlag = from.fifoFlag;
}

}  // namespace

std::vector<ZugangRecord>& Zugaenge()
{
    // Starts with one empty record, so that element 0 exists even before the first load.
    static std::vector<ZugangRecord> table(1);
    return table;
}

int LoadZugaenge()
{
    std::string path = NamedZugangFile();
    if (path.empty()) {
        path = DefaultZugangFile();
        // The chosen default is recorded, so later reads of the key name the same file.
        ProfileWriteString("System", "ZugangFileName", path.c_str(), Sys().iniFile.c_str());
    }
    std::vector<uint8_t> bytes;
    std::vector<ZugangRecord>& table = Zugaenge();
    if (!ReadTable(path, bytes)) {
        // The old content goes first, since MakeDefaultZugang sets just part of the fields.
        table.assign(1, ZugangRecord{});
        MakeDefaultZugang(table[0]);
        return 1;
    }
    const size_t count = bytes.size() / kZugangSize;
    table.assign(count, ZugangRecord{});
    for (size_t n = 0; n < count; ++n) DecodeZugang(bytes.data() + n * kZugangSize, table[n]);
    // This unscrambled copy holds login data and is not needed once the table has been decoded
    // from it.
    WipeSecret(bytes.data(), bytes.size());
    return static_cast<int>(count);
}

int SaveZugaenge()
{
    std::string path = NamedZugangFile();
    if (path.empty()) path = DefaultZugangFile();
    std::vector<ZugangRecord>& table = Zugaenge();
    const char* ini = Sys().iniFile.c_str();
    ProfileWriteString("System", "ZugangFileName", path.c_str(), ini);
    ProfileWriteString("System", "NumZugaenge", std::to_string(table.size()).c_str(), ini);
    // Set at every save, because another record may have become the first: one made from a
    // template has no magic, and if a deletion moved it to the front, the next load would reject
    // the file. The table must not be empty here.
    std::memcpy(table[0].magic, kMagic, sizeof kMagic);
    SetField(table[0].version, "VER20");
    std::string bytes(table.size() * kZugangSize, '\0');
    for (size_t n = 0; n < table.size(); ++n) {
        // Changes the table itself, so from here on the passwords in memory are hashed too.
        HashPasswords(table[n]);
        EncodeZugang(table[n], reinterpret_cast<uint8_t*>(bytes.data()) + n * kZugangSize);
    }
    ScrambleAccessData(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size());
    // Login data and password hashes: readable by the owner alone.
    return WriteFileAtomically(path, bytes, 0600) ? 1 : 0;
}

int FindZugang(std::string_view name)
{
    const std::vector<ZugangRecord>& table = Zugaenge();
    for (size_t n = 0; n < table.size(); ++n)
        if (FieldText(table[n].name) == name) return static_cast<int>(n);
    return -1;
}

int CreateZugangFrom(std::string_view name, std::string_view templateName)
{
    ZugangRecord record{};
    // -1 stands for the defaults, whether asked for by name or because the template is unknown.
    int from = templateName == kTemplateGrundeinstellung ? -1 : FindZugang(templateName);
    if (from < 0)
        MakeDefaultZugang(record);
    else
        CopyFromTemplate(Zugaenge()[from], record);
    // Comes after the template step, since MakeDefaultZugang puts in a name of its own.
    SetField(record.name, name);
    SetField(record.anschlussKennung, "#");
    // Growing the table can move it in memory, so references into it from before the call no
    // longer hold.
    Zugaenge().push_back(record);
    return static_cast<int>(Zugaenge().size()) - 1;
}

int DeleteZugang(int index)
{
    std::vector<ZugangRecord>& table = Zugaenge();
    if (index < 0 || static_cast<size_t>(index) >= table.size() || table.size() < 2) return 0;
    // Later entries move down: when index 1 of three is removed, the former 2 becomes 1, and an
    // index kept elsewhere must follow.
    table.erase(table.begin() + index);
    return 1;
}

}  // namespace kvd
