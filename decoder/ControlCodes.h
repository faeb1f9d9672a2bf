// The C0 and C1 control codes as the main dispatch meets them.
#pragma once

#include <cstdint>

namespace kvd {

struct Decoder;

// A control byte read by the main dispatch; in serial mode an attribute code
// waits for the byte after it first.
void ControlByte(Decoder& d, uint8_t code);

// Carries out a control code; returns whether the look-ahead byte was used up.
bool ControlCode(Decoder& d, uint8_t code, uint8_t lookAhead);

// CAN: clear from the cursor to the end of its row.
void ClearToEndOfRow(Decoder& d);

}  // namespace kvd
