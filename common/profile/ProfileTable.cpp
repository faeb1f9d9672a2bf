#include "common/profile/ProfileTable.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/platform/Platform.h"
#include "common/platform/RegularFile.h"
#include "common/profile/AtomicFile.h"
#include "common/profile/ProfileFile.h"

namespace kvd {

namespace {

std::array<std::unique_ptr<CachedProfile>, kProfileSlots> g_slots;

bool Exists(const char* path) { return access(path, F_OK) == 0; }

// A missing file is created holding a single blank. An existing file that may
// not be written counts as one that cannot be created; it is never truncated.
int16_t CreateIfMissing(const char* path)
{
    if (Exists(path)) return access(path, W_OK) == 0 ? PROFILE_OK : PROFILE_NOT_CREATED;
    int fd = open(path, O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd < 0) return PROFILE_NOT_CREATED;
    bool written = write(fd, " ", 1) == 1;
    return close(fd) == 0 && written ? PROFILE_OK : PROFILE_NOT_CREATED;
}

// Reads the whole file; a file longer than the text limit is refused. The
// room starts at the size the file has now, so that reading a small file
// costs no more than the file, and grows while the file gives more.
int16_t ReadWhole(const char* path, std::string& text)
{
    int fd = OpenRegularFile(path);
    if (fd < 0) return PROFILE_NOT_OPENED;
    struct stat status {};
    const size_t expected = fstat(fd, &status) == 0 ? static_cast<size_t>(status.st_size) : 0;
    text.resize(std::min(expected, kProfileTextMax) + 1);
    size_t length = 0;
    ssize_t n = 0;
    while (true) {
        if (length == text.size()) {
            if (length > kProfileTextMax) break;
            text.resize(std::min(2 * length, kProfileTextMax + 1));
        }
        n = read(fd, text.data() + length, text.size() - length);
        if (n <= 0) break;
        length += static_cast<size_t>(n);
    }
    close(fd);
    if (n < 0) return PROFILE_NOT_OPENED;
    if (length > kProfileTextMax) return PROFILE_NO_ROOM;
    text.resize(length);
    return PROFILE_OK;
}

int16_t Load(const char* fileName, std::unique_ptr<CachedProfile>& slot)
{
    if (std::strlen(fileName) > kProfileNameMax) return PROFILE_NOT_OPENED;
    int16_t result = CreateIfMissing(fileName);
    if (result != PROFILE_OK) return result;
    auto file = std::make_unique<CachedProfile>();
    file->name = fileName;
    result = ReadWhole(fileName, file->text);
    if (result == PROFILE_OK) slot = std::move(file);
    return result;
}

int16_t Close(const CachedProfile& file)
{
    if (!file.modified) return PROFILE_OK;
    if (!Exists(file.name.c_str()) || access(file.name.c_str(), W_OK) != 0) return PROFILE_NOT_CREATED;
    return WriteFileAtomically(file.name, file.text) ? PROFILE_OK : PROFILE_NOT_OPENED;
}

}  // namespace

CachedProfile* OpenProfile(const char* fileName)
{
    if (!fileName) return nullptr;
    std::unique_ptr<CachedProfile>* free = nullptr;
    for (auto& slot : g_slots) {
        if (slot && slot->name == fileName) return slot.get();
        if (!slot && !free) free = &slot;
    }
    return free && Load(fileName, *free) == PROFILE_OK ? free->get() : nullptr;
}

int ProfileFlushAll()
{
    int all = 1;
    for (auto& slot : g_slots) {
        if (!slot) continue;
        Trace("Flush: %s", slot->name.c_str());
        // A file that could not be written stays cached, so that its changes are not thrown away.
        if (Close(*slot) == PROFILE_OK)
            slot.reset();
        else
            all = 0;
    }
    return all;
}

}  // namespace kvd
