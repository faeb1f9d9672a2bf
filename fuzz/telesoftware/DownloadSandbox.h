// A folder of its own for the downloads of a fuzz run: the download
// directory and the current directory (where a receiver falls back to) lie
// inside it, and nothing else may ever appear there.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/FuzzFolder.h"

namespace kvd::fuzz {

inline void Require(bool condition, const char* what)
{
    if (condition) return;
    std::fprintf(stderr, "download invariant broken: %s\n", what);
    std::abort();
}

struct DownloadSandbox {
    std::filesystem::path root, downloads, current;

    DownloadSandbox()
    {
        root = FuzzFolderName();
        downloads = root / "dl";
        current = root / "cwd";
        std::filesystem::create_directory(downloads);
        std::filesystem::create_directory(current);
        std::filesystem::current_path(current);
    }
    std::string Directory() const { return downloads.string() + "/"; }

    // Only the two folders are in the root, only files below them; their
    // bytes are returned and the files removed for the next input.
    uint64_t CheckAndEmpty()
    {
        uint64_t bytes = 0;
        for (const auto& entry : std::filesystem::directory_iterator(root))
            Require(entry.path() == downloads || entry.path() == current, "a file outside the folders");
        for (const auto& dir : {downloads, current})
            for (const auto& entry : std::filesystem::directory_iterator(dir)) {
                Require(entry.is_regular_file() && !entry.is_symlink(), "something else than a file");
                bytes += entry.file_size();
                std::filesystem::remove(entry.path());
            }
        return bytes;
    }
};

}  // namespace kvd::fuzz
