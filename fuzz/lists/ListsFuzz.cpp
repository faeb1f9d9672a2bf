// Arbitrary bytes as DIRLST.BIN and as the connection log: loading fills the
// lists within their limits, and what a save writes loads back the same.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "common/platform/HeadlessPlatform.h"
#include "common/profile/ProfileFile.h"
#include "fuzz/FuzzFolder.h"
#include "fuzz/FuzzPlatform.h"
#include "settings/ConnectionLog.h"
#include "settings/DirectoryList.h"
#include "settings/SystemSettings.h"

namespace {

// Both loads of the log allocate this many slots, and the size must stay so whatever the file
// holds.
constexpr int kLogSlots = 12;

void Check(bool condition)
{
    if (!condition) std::abort();
}

void Spit(const std::string& path, const uint8_t* data, size_t size)
{
    // The temporary stream closes with this statement, so the bytes are written before a loader
    // opens the file.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

bool Start()
{
    static kvd::HeadlessPlatform platform;
    kvd::SetPlatform(&platform);
    kvd::Sys().programDir = kvd::fuzz::FuzzFolder();
    kvd::Sys().iniFile = kvd::fuzz::FuzzFile("KORVEL.INI");
    kvd::Sys().verbFName = kvd::fuzz::FuzzFile("VERBDAT.INI");
    return true;
}

// A slot with an empty zugang counts as unused: its other fields are not compared. Testing a alone
// is enough, since the two zugang values are already known to be equal.
bool SameLog(const std::vector<kvd::ConnectionLogEntry>& a, const std::vector<kvd::ConnectionLogEntry>& b)
{
    if (a.size() != b.size()) return false;
    for (size_t n = 0; n < a.size(); ++n)
        if (a[n].zugang != b[n].zugang ||
            (!a[n].zugang.empty() && (a[n].timeDate != b[n].timeDate || a[n].minutes != b[n].minutes ||
                                      a[n].feeText != b[n].feeText || a[n].secondFeeText != b[n].secondFeeText)))
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = Start();
    (void)started;
    // Rewritten for each input, so that nothing an earlier input saved here carries over.
    Spit(kvd::Sys().iniFile, reinterpret_cast<const uint8_t*>(" "), 1);
    // The same bytes serve as both files, so one input exercises both loaders.
    Spit(kvd::fuzz::FuzzFile("DIRLST.BIN"), data, size);
    Spit(kvd::Sys().verbFName, data, size);

    kvd::LoadDirectoryList();
    // A copy, because the list is loaded again below and compared with this state.
    const kvd::DirectoryList loaded = kvd::DirList();
    bool ended = false;
    for (const std::string& entry : loaded.entries) {
        // Once an empty entry is seen, every later one must be empty too: "a", "", "b" would fail
        // at "b".
        Check(entry.size() <= kvd::kDirEntryMax && !(ended && !entry.empty()));
        ended |= entry.empty();
    }
    kvd::AllocateConnectionLog(kLogSlots);
    kvd::LoadConnectionLog(kvd::Sys().verbFName);
    const std::vector<kvd::ConnectionLogEntry> log = kvd::ConnectionLog();
    Check(log.size() == kLogSlots);

    kvd::SaveDirectoryList();
    kvd::SaveConnectionLog();
    // The reload is compared only when the flush returns 1; otherwise the files need not hold what
    // was saved.
    if (kvd::ProfileFlushAll() == 1) {
        kvd::LoadDirectoryList();
        Check(kvd::DirList().entries == loaded.entries);
        // Same order as in the first load: the slots are allocated before the file fills them.
        kvd::AllocateConnectionLog(kLogSlots);
        kvd::LoadConnectionLog(kvd::Sys().verbFName);
        Check(SameLog(kvd::ConnectionLog(), log));
    }
    // Reached on both paths, so also after a first flush that did not return 1, and before the
    // next input replaces the files.
    kvd::ProfileFlushAll();
    kvd::fuzz::ForgetRecorded();
    return 0;
}
