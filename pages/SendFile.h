// Text files and clipboard text sent to the service key by key. In such a text LF is left out
// (CR ends a line), "\\" sends a backslash, "\" and two hexadecimal digits send that byte, and
// "~" pauses; the text ends at its first zero byte.
#pragma once

#include <string>
#include <string_view>

namespace kvd {

constexpr int kSendFileEscapePauseMs = 50;
constexpr int kSendFileTildePauseMs = 300;

void SendKeyText(std::string_view text);

// 1 when the file was sent; 0 when it is empty, missing or cannot be read (nothing is sent then).
int DEC_SendFile(const std::string& fileName);

}  // namespace kvd
