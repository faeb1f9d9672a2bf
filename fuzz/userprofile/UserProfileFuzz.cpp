// Arbitrary bytes as the user profile: reading never crashes, a write of an
// allowed entry is read back, and it leaves the other applications' keys as
// they were.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "common/platform/UserProfile.h"
#include "fuzz/FuzzFolder.h"

namespace {

void Check(bool condition)
{
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = kvd::fuzz::FuzzFile("profile.ini");
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    const std::string other = kvd::UserProfileQuery(path, "OTHER", "K", "<none>");
    kvd::UserProfileQuery(path, "KORVEL", "KORVELDIR", "");
    // The value is taken from the input, so that it can hold what the file does.
    std::string value(reinterpret_cast<const char*>(data), std::min<size_t>(size, 40));
    const bool allowed = kvd::UserProfileEntryAllowed("KORVEL", "KORVELINI", value);
    const bool written = kvd::UserProfileWrite(path, "KORVEL", "KORVELINI", value);
    Check(!written || allowed);
    if (written) {
        Check(kvd::UserProfileQuery(path, "KORVEL", "KORVELINI", "<none>") == value);
        Check(kvd::UserProfileQuery(path, "OTHER", "K", "<none>") == other);
    }
    return 0;
}
