// The page format, the reset sequences, the service break, the scrolling
// area definition and the row protection.
#pragma once

#include <cstdint>

namespace kvd {

struct Decoder;

enum FormatCode : uint8_t { FORMAT_40X24 = 0x41, FORMAT_40X20 = 0x42, FORMAT_80X24 = 0x43, FORMAT_80X20 = 0x44 };

// Applies a format code; returns 0 when F is no format code.
int DoFormDef(Decoder& d, uint8_t f);
int DoFormDef(uint8_t f);  // the decoder in use

// US 0x2D F: the format definition, followed by its line wrap byte.
void FormatUnit(Decoder& d, uint8_t f);
// US 0x2F X: a reset sequence or the service break.
void ResetUnit(Decoder& d, uint8_t x);

// CSI ... 'U' or 'V' with the definition read back from the byte history.
void DefineScrollArea(Decoder& d, uint8_t final);
// The CSI scroll and protection pairs; returns whether (p, f) was one of them.
bool ScrollOrProtect(Decoder& d, uint8_t p, uint8_t f);

void ProtectRow(Decoder& d, bool on);

}  // namespace kvd
