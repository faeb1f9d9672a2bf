// The usage and change passwords of an access are kept as salted password
// hashes in their 100-byte fields, so the access file gives none of them away.
// A field from an older file may still hold the plain text; it is checked as
// such and hashed at the next save.
#pragma once

#include <string_view>

namespace kvd {

constexpr size_t kPasswordFieldSize = 100;

bool IsPasswordHash(std::string_view field);
// Replaces a plain-text password in the field by its hash; true when the field
// now holds a hash or is empty.
bool HashAccessPassword(char (&field)[kPasswordFieldSize]);
// Whether entered is the password the field holds; an empty field holds none,
// which only the empty text matches.
bool AccessPasswordMatches(const char (&field)[kPasswordFieldSize], std::string_view entered);

}  // namespace kvd
