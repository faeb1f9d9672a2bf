// Modem command texts as they go to the modem: "~" pauses 500 ms, "\" and two
// hexadecimal digits send that byte, "\\" one backslash; every byte sent is
// followed by 50 ms. The pauses are waits of the message loop on a timer of
// the decoder window, so the window answers while a command goes out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kvd {

constexpr int kTildePauseMs = 500;
constexpr int kCharacterPauseMs = 50;
constexpr int kModemPauseTimer = 1964;

// The value of two hexadecimal digits (either case), or -1.
int HexPair(char high, char low);

// The byte a backslash at text[i] stands for ("\\", "\" and two hexadecimal
// digits, or the backslash itself) and how many of the first n characters it uses.
struct Escape {
    uint8_t byte;
    size_t used;
};
Escape BackslashEscape(std::string_view text, size_t i, size_t n);

// Starts sending the text, then CR and LF as the access asks, then the
// command pause; done runs when all of it is over. A text still going out is
// given up. An empty text sends nothing and is over at once; so is every text
// on a network port, which takes no modem commands.
void SendModemString(std::string_view text, void (*done)() = nullptr);
// True while a text or its pauses are not over.
bool ModemStringPending();
// Timer kModemPauseTimer: the pause is over, the text goes on.
void ModemPauseElapsed();
// Sends the rest at once, waiting its pauses (the line is about to close).
void FinishModemStringNow();

}  // namespace kvd
