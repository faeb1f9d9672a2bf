// The settings-file library: text files of [section] headers and key=value
// lines, shared by kvd and install. A file is identified by the name string
// the caller passes, read whole on first use, changed in memory only, and
// written back by ProfileFlushAll when the program ends. Names, keys and values
// are compared byte for byte.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kvd {

enum ProfileResult : int16_t {
    PROFILE_OK = 1,
    PROFILE_NOT_CREATED = -1,  // could not be created; at flush: missing or write-protected
    PROFILE_NOT_OPENED = -2,
    PROFILE_NO_ROOM = -3,     // table full, file longer than 65533 bytes, or no memory
    PROFILE_NO_SECTION = -4,  // section absent, or an empty section name or key
    PROFILE_NO_KEY = -5,
    PROFILE_NO_NAMES = -7,  // neither section nor key given
    PROFILE_REFUSED = -8,   // a write beyond the limits or with a control character
};

// With a key: copies its value (at most maximum characters; destination holds
// maximum + 1) and returns the count. Without a key: lists the section's keys,
// each followed by a zero byte, plus one final zero, as far as they fit whole,
// and returns the list's length without the final zero. A missing section or
// key copies def. 0 when the file cannot be opened, destination untouched.
int16_t ProfileReadString(const char* section, const char* key, const char* def, char* destination, int maximum,
                          const char* fileName);

// The value read as a decimal integer; def when the file cannot be opened or
// the section or key is missing. An empty value gives 0.
int ProfileReadInt(const char* section, const char* key, int def, const char* fileName);

// key and value: sets the key (a new non-empty value makes its line the first
// of its section; an empty value keeps its place). key without value: deletes
// the key. Neither: deletes the section. 1 on success.
int16_t ProfileWriteString(const char* section, const char* key, const char* value, const char* fileName);

// Writes back every modified cached file, each atomically, and empties the
// table. 1 when all were written; a file that failed stays cached.
int ProfileFlushAll();

// A key's value as ProfileReadString gives it, for callers without a buffer of their own.
std::string ProfileReadText(const char* section, const char* key, const char* def, int maximum,
                            const std::string& fileName);

// The keys of a section in file order, each with the value ProfileReadText gives it (at most
// maximum characters, empty when it has none), read in one pass: a section of thousands of keys
// costs no more than reading it once. Empty when the file or the section is missing.
std::vector<std::pair<std::string, std::string>> ProfileReadSection(const char* section, int maximum,
                                                                    const std::string& fileName);

}  // namespace kvd
