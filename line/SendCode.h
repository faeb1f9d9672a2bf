// Everything sent to the service leaves here: key codes through the send
// conversion table (or plainly in ANSI mode), texts, raw bytes and command
// texts with their escapes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kvd {

enum KeyCode : uint8_t {
    KEY_CODE_LEFT = 0x08,
    KEY_CODE_RIGHT = 0x09,
    KEY_CODE_DOWN = 0x0A,
    KEY_CODE_UP = 0x0B,
    KEY_CODE_RETURN = 0x0D,
    KEY_CODE_INITIATOR = 0x13,
    KEY_CODE_SEND = 0x1A,
    KEY_CODE_ESC = 0x1B,
    KEY_CODE_TERMINATOR = 0x1C,
    KEY_CODE_HOME = 0x1E,
};

// Records the code into a macro being recorded, then sends it; 1.
int SendCode(int code);
// 1 when the line is open and the byte was written, 0 when it is closed.
int SendRawByte(uint8_t b);
void SendText(std::string_view text);
// SendText for login data: a byte lost on the way is traced without its value.
void SendSecretText(std::string_view text);
void SendBytes(const uint8_t* data, size_t n, bool convert);
// "#", "*" and "/" alone send the terminator, initiator and send keys, doubled
// the character itself; "~" pauses, backslash escapes as in modem commands.
void SendCommandText(std::string_view text, size_t n);

}  // namespace kvd
