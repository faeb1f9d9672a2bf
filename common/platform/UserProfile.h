// The user profile: a small settings file per user that holds, by application
// and key, the few values the system keeps outside its own files. Unlike the
// settings-file library it is written at once on every change.
#pragma once

#include <string>

namespace kvd {

// $XDG_CONFIG_HOME/korvel/profile.ini, or ~/.config/korvel/profile.ini.
std::string DefaultUserProfilePath();

std::string UserProfileQuery(const std::string& path, const std::string& app,
                             const std::string& key, const std::string& def);
bool UserProfileWrite(const std::string& path, const std::string& app,
                      const std::string& key, const std::string& value);

}  // namespace kvd
