// Text of one ISO 8859-1 byte per character (the page's cells, the interpreter's messages, the
// settings files) and the UTF-8 that the windows show.
#pragma once

#include <string>

namespace kvd {

std::string Utf8FromLatin1(const std::string& text);
// A character beyond ISO 8859-1 becomes "?".
std::string Latin1FromUtf8(const std::string& text);

}  // namespace kvd
