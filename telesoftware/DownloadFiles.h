// The files a download writes. A name from the service never leaves the
// download directory, an existing file is moved aside rather than
// overwritten, and nothing written is ever made executable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kvd {

// The name a download is stored under: the part after the last path
// separator or drive colon, cut to maxLength; characters outside printable
// ASCII become '_', and so does a leading dot; an empty name becomes
// "UNBENANNT.BIN", and the FIF work file's own name gets a leading '_'.
std::string DownloadFileName(std::string_view fromService, size_t maxLength);

// The directory with a separator behind it, or nothing for the current one.
std::string DownloadDirectoryPrefix(const std::string& directory);

// Moves an existing file of that path aside: its extension becomes .000,
// .001 ... (the first name not taken). True when the path is free now.
bool MoveExistingAside(const std::string& path);

// Creates the file empty at a free path (after moving an existing one aside).
bool CreateDownloadFile(const std::string& path);

// Writes into an existing file at the offset; false when it cannot be opened
// or written. Files are never created here.
bool WriteDownloadFile(const std::string& path, uint64_t offset, const uint8_t* data, size_t n);

// The size of the file, 0 when there is none.
uint64_t FileSizeOf(const std::string& path);

// Moves a file to a path where nothing is; false when something is there.
bool MoveFileNoReplace(const std::string& from, const std::string& to);

// The FIF work file: created empty, replacing an old one.
constexpr const char* kFifWorkFileName = "temp.dat";
bool CreateWorkFile(const std::string& path);
bool AppendToFile(const std::string& path, const uint8_t* data, size_t n);

}  // namespace kvd
