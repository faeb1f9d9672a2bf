// Arbitrary bytes as SEITEN.DAT: the directory is listed by whole records,
// adding puts one record in front and keeps every byte of the old file behind
// it, deleting takes exactly one record out and keeps the old file as
// SEITEN.BAK.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "common/platform/HeadlessPlatform.h"
#include "fuzz/FuzzFolder.h"
#include "fuzz/FuzzPlatform.h"
#include "pages/PageDirectory.h"
#include "settings/SystemSettings.h"

namespace {

void Check(bool condition)
{
    if (!condition) std::abort();
}

// A file that cannot be opened reads as an empty string.
std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Start()
{
    static kvd::HeadlessPlatform platform;
    kvd::SetPlatform(&platform);
    kvd::Sys().programDir = kvd::fuzz::FuzzFolder();
    kvd::PageDirectoryHooks hooks;
    // The hook answers 0 at once, whatever message is asked for.
    hooks.messageById = [](int, int, bool) { return 0; };
    kvd::SetPageDirectoryHooks(hooks);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = Start();
    (void)started;
    const std::string file(reinterpret_cast<const char*>(data), size);
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read below. Truncating drops what the previous input left.
    std::ofstream(kvd::DirectoryPath(), std::ios::binary | std::ios::trunc) << file;

    kvd::DirectoryBytes bytes;
    Check(kvd::ReadDirectory(bytes) == kvd::DIR_OK && bytes.size() == size);
    const size_t count = kvd::PageEntryCount(bytes);
    // The division drops an incomplete last record from the count, while its bytes still belong to
    // the directory.
    Check(count == size / kvd::kPageEntrySize);
    for (const std::string& name : kvd::PageEntryNames(bytes)) Check(name.size() < kvd::kPageEntryNameWidth);

    // The name takes 106 bytes and holds a two-byte UTF-8 letter, yet the file may grow by exactly
    // one record.
    const kvd::PageEntry added{"", "Fuzz\xc3\xa4" + std::string(100, 'n'), "12345", ""};
    // Any other result is accepted, and the checks on the added record are then skipped.
    if (kvd::AddPageEntry(added) == 1) {
        const std::string now = Slurp(kvd::DirectoryPath());
        Check(now.size() == size + kvd::kPageEntrySize && now.compare(kvd::kPageEntrySize, size, file) == 0);
        // Entry 0 is the record just added, so deleting it must restore the input, with the longer
        // file as backup.
        Check(kvd::DeletePageEntry(0) == 1);
        Check(Slurp(kvd::DirectoryPath()) == file);
        Check(Slurp(kvd::DirectoryBackupPath()) == now);
    }
    if (count > 0) {
        // The last whole record goes and an incomplete tail stays: two records and 5 bytes become
        // one record and 5 bytes.
        Check(kvd::DeletePageEntry(static_cast<int>(count - 1)) == 1);
        Check(Slurp(kvd::DirectoryPath()).size() == size - kvd::kPageEntrySize);
    }
    kvd::fuzz::ForgetRecorded();
    return 0;
}
