// Text of one ISO 8859-1 byte per character (the page's cells, the interpreter's messages, the
// settings files) and the UTF-8 that the windows show.
#pragma once

#include <string>

namespace kvd {

std::string Utf8FromLatin1(const std::string& text);
// A character beyond ISO 8859-1 becomes "?".
std::string Latin1FromUtf8(const std::string& text);
// True when the text holds characters beyond ASCII and they are all well-formed UTF-8: text
// written on this system; ISO 8859-1 text with umlauts never passes.
bool IsUtf8BeyondAscii(const std::string& text);

}  // namespace kvd
