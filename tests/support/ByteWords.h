// Byte streams written as words, so that a test's stream reads like the protocol:
//   US 41 41 "Hallo" RPT 43
// A word is a code's name, two hexadecimal digits, or text in double quotes that stands for its
// own bytes (no escapes: a quote inside text is written 22).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kvd::test {

struct ByteName {
    std::string_view name;
    uint8_t code;
};

// The codes of decoder/CeptCodes.h by their names.
std::span<const ByteName> CeptNames();

// The bytes the words stand for. A word that is none of the three makes the result empty and
// says why in error (when given).
std::string WordBytes(std::string_view words, std::span<const ByteName> names, std::string* error = nullptr);

// WordBytes that throws std::invalid_argument at a bad word, failing the test that wrote it.
std::string Words(std::string_view words, std::span<const ByteName> names);
// Words with the CEPT names.
std::string Cept(std::string_view words);

}  // namespace kvd::test
