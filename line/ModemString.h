// Modem command texts as they go to the modem: "~" pauses 500 ms, "\" and two
// hexadecimal digits send that byte, "\\" one backslash; every byte sent is
// followed by 50 ms.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kvd {

constexpr int kTildePauseMs = 500;
constexpr int kCharacterPauseMs = 50;

// The value of two hexadecimal digits (either case), or -1.
int HexPair(char high, char low);

// The byte a backslash at text[i] stands for ("\\", "\" and two hexadecimal
// digits, or the backslash itself) and how many of the first n characters it uses.
struct Escape {
    uint8_t byte;
    size_t used;
};
Escape BackslashEscape(std::string_view text, size_t i, size_t n);

// Sends the text, then CR and LF as the access asks, then waits the command
// pause. An empty text sends nothing and does not wait; a network port takes
// no modem commands.
void SendModemString(std::string_view text);

}  // namespace kvd
