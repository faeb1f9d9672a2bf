// The process-wide table of cached settings files. A file is read whole on its
// first use and stays in memory, where every change is made, until
// ProfileFlushAll writes the modified ones back.
#pragma once

#include <cstdint>
#include <string>

namespace kvd {

constexpr int kProfileSlots = 255;
constexpr size_t kProfileNameMax = 254;
constexpr size_t kProfileTextMax = 65533;

struct CachedProfile {
    std::string name;  // exactly as the caller gave it: the file's identity
    std::string text;  // the whole file, at most kProfileTextMax bytes
    bool modified = false;
};

// The cached file of this name, opened into the first free slot when it is
// not cached yet; nullptr when it cannot be created, opened or held.
CachedProfile* OpenProfile(const char* fileName);

}  // namespace kvd
