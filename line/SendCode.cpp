#include "line/SendCode.h"

#include "common/platform/Platform.h"
#include "decoder/AnsiMode.h"
#include "line/LineHooks.h"
#include "line/LineOpen.h"
#include "line/LinePort.h"
#include "line/ModemString.h"
#include "line/PortAccess.h"
#include "line/SendTable.h"

namespace kvd {

namespace {

// In ANSI mode the keys of the service's keyboard become plain characters.
void SendAnsi(int code)
{
    switch (code) {
    case 0: return;
    case KEY_CODE_INITIATOR: SendRawByte('*'); return;
    case KEY_CODE_SEND: SendRawByte(KEY_CODE_RETURN); return;
    case KEY_CODE_TERMINATOR: SendRawByte('#'); return;
    default: SendRawByte(static_cast<uint8_t>(code));
    }
}

struct KeyCharacter {
    char character;
    uint8_t key;
};

// The characters that stand for a key when they come alone; doubled they are
// the character as the keyboard gives it, through the send table: a macro's
// recorded "*" key, written "**" by the converter, goes out as it did then.
constexpr KeyCharacter kKeyCharacters[] = {{'#', KEY_CODE_TERMINATOR}, {'*', KEY_CODE_INITIATOR}, {'/', KEY_CODE_SEND}};

// A key character at text[i]; returns the characters it used, 0 when text[i] is none.
size_t SendKeyCharacter(std::string_view text, size_t i, size_t n)
{
    for (const KeyCharacter& k : kKeyCharacters) {
        if (text[i] != k.character) continue;
        if (i + 1 < n && text[i + 1] == k.character) {
            SendCode(static_cast<uint8_t>(k.character));
            return 2;
        }
        SendRawByte(k.key);
        return 1;
    }
    return 0;
}

}  // namespace

int SendCode(int code)
{
    Hooks().recordCode(code);
    if (InAnsiMode()) {
        SendAnsi(code);
        return 1;
    }
    for (uint8_t b : SendTableBytes(code)) SendRawByte(b);
    return 1;
}

int SendRawByte(uint8_t b)
{
    if (!LineIsOpen()) return 0;
    WriteByte(b);
    return 1;
}

void SendText(std::string_view text)
{
    for (char c : text) {
        if (c == 0) return;
        SendCode(static_cast<uint8_t>(c));
    }
}

void SendSecretText(std::string_view text)
{
    Line().sendingSecret = true;
    SendText(text);
    Line().sendingSecret = false;
}

void SendBytes(const uint8_t* data, size_t n, bool convert)
{
    for (size_t i = 0; i < n; ++i) {
        if (convert)
            SendCode(data[i]);
        else
            SendRawByte(data[i]);
    }
}

void SendCommandText(std::string_view text, size_t n)
{
    n = std::min(n, text.size());
    for (size_t i = 0; i < n && text[i] != 0;) {
        if (const size_t used = SendKeyCharacter(text, i, n); used > 0) {
            i += used;
        } else if (text[i] == '~') {
            Plat().Sleep(kTildePauseMs);
            ++i;
        } else if (text[i] == '\\') {
            const Escape e = BackslashEscape(text, i, n);
            SendRawByte(e.byte);
            Plat().Sleep(kCharacterPauseMs);
            i += e.used;
        } else {
            SendCode(static_cast<uint8_t>(text[i++]));
            Plat().Sleep(kCharacterPauseMs);
        }
    }
}

}  // namespace kvd
