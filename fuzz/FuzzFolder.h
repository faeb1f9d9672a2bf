// The files a fuzz target writes live in one private folder of its process,
// made with mode 0700 and removed when the process ends. It is made under
// TMPDIR, or else in memory (/dev/shm) where there is room for it, since the
// targets write and replace files for every input and a disk's flushes would
// take most of their time; /tmp otherwise.
#pragma once

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace kvd::fuzz {

// Plain storage, so that the removal at exit does not outlive the name.
inline char g_fuzzFolder[PATH_MAX];

inline const char* FuzzFolderName()
{
    if (g_fuzzFolder[0]) return g_fuzzFolder;
    const char* base = std::getenv("TMPDIR");
    if (!base || !*base) base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::snprintf(g_fuzzFolder, sizeof g_fuzzFolder, "%s/kvd-fuzz-XXXXXX", base);
    if (!mkdtemp(g_fuzzFolder)) std::abort();
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(g_fuzzFolder, ec);
    });
    return g_fuzzFolder;
}

inline std::string FuzzFolder() { return std::string(FuzzFolderName()) + "/"; }

inline std::string FuzzFile(const std::string& name) { return FuzzFolder() + name; }

}  // namespace kvd::fuzz
