// The user profile: a small settings file per user that holds, by application
// and key, the few values the system keeps outside its own files. Unlike the
// settings-file library it is written at once on every change.
#pragma once

#include <cstddef>
#include <string>

namespace kvd {

// $XDG_CONFIG_HOME/korvel/profile.ini, or ~/.config/korvel/profile.ini.
std::string DefaultUserProfilePath();

// A profile holds a few short lines; a file far larger is not taken for one.
constexpr size_t kUserProfileMax = 64 * 1024;

// False when the entry would break the file's lines: a bracket in the
// application, "=" in the key, a line end anywhere, or an empty key.
bool UserProfileEntryAllowed(const std::string& app, const std::string& key, const std::string& value);

// The default when the file or the key is missing or the file is no profile.
std::string UserProfileQuery(const std::string& path, const std::string& app, const std::string& key,
                             const std::string& def);
bool UserProfileWrite(const std::string& path, const std::string& app, const std::string& key,
                      const std::string& value);

}  // namespace kvd
