#include "pages/export/WholeFile.h"

#include "common/profile/AtomicFile.h"

namespace kvd {

// Whole or not at all: a failed export leaves an older file of that name as it was.
bool WriteWholeFile(const std::string& path, const void* data, size_t size)
{
    return WriteFileAtomically(path, std::string_view(static_cast<const char*>(data), size));
}

}  // namespace kvd
