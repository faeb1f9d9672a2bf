// Replacing a file's content so that a crash while writing leaves either the
// old file or the new one on disk, never a mix of both.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace kvd {

// Writes data to a new file beside path and renames it over path. A path that
// is a symbolic link has its target replaced, so the link stays; a target that
// is not a regular file (a device, a FIFO, a folder) is refused. mode gives the
// new file's permissions; without it an existing file keeps its own.
bool WriteFileAtomically(const std::string& path, std::string_view data, std::optional<mode_t> mode = std::nullopt);

}  // namespace kvd
