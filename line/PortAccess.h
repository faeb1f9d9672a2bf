// The port operations on the line object: open with the program's line
// settings, bit rate and data format, flush, close and write one byte.
#pragma once

#include <cstdint>
#include <string_view>

namespace kvd {

// Opens the access's port in the dialing format: 0, kNetworkOpening while a
// network connection is still being made (the next call goes on with it), or
// the code of the failure (an open failure has shown its message already).
int ComInit();
// Applies the FIFO setting, the bit rate and the format ("8,N,1"-style) to
// the open port: 0, or the code of the first failing request.
int SetLinePara(std::string_view format);
int FlushPort();
// Flushes and closes, or gives up a connection being made; the caller sets
// the handle to 0.
void PortClose();
void WriteByte(uint8_t b);

// The bit rate a baud rate text gives: leading blanks and a sign allowed,
// reading stops at the first non-digit.
long BitRateOf(std::string_view text);

// The data format of a format text: only '7' first and 'E' third change the
// 8 data bits, no parity; there is always one stop bit.
struct LineControl {
    int dataBits;
    bool evenParity;
};
LineControl LineControlOf(std::string_view format);

}  // namespace kvd
