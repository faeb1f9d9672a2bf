#include "line/ModemString.h"

#include "common/platform/Platform.h"
#include "line/LinePort.h"
#include "line/PortAccess.h"

namespace kvd {

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void SendPaused(uint8_t b)
{
    WriteByte(b);
    Plat().Sleep(kCharacterPauseMs);
}


}  // namespace

int HexPair(char high, char low)
{
    const int h = HexDigit(high), l = HexDigit(low);
    return h < 0 || l < 0 ? -1 : h * 16 + l;
}

Escape BackslashEscape(std::string_view text, size_t i, size_t n)
{
    if (i + 1 < n && text[i + 1] == '\\') return {'\\', 2};
    const int value = i + 2 < n ? HexPair(text[i + 1], text[i + 2]) : -1;
    if (value >= 0) return {static_cast<uint8_t>(value), 3};
    return {'\\', 1};
}

void SendModemString(std::string_view text)
{
    const LinePort& line = Line();
    if (text.empty() || line.network) return;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '~') {
            Plat().Sleep(kTildePauseMs);
            ++i;
        } else if (text[i] == '\\') {
            const Escape e = BackslashEscape(text, i, text.size());
            SendPaused(e.byte);
            i += e.used;
        } else {
            SendPaused(static_cast<uint8_t>(text[i++]));
        }
    }
    if (line.access.crFlag) WriteByte('\r');
    if (line.access.lfFlag) WriteByte('\n');
    Plat().Sleep(line.access.commandPause * 1000);
}

}  // namespace kvd
