// Redefinable characters: the header that sets their format, and the pattern
// units that fill their records.
#pragma once

#include <array>
#include <cstdint>

namespace kvd {

struct Decoder;

// All 96 records set to zero.
void ClearDrcs(Decoder& d);

// The characters whose records changed since the last call, by code (bit c of word c / 64: code
// c); their marks are dropped. The chunk's end redraws their cells.
std::array<uint64_t, 2> TakeRedefinedDrcs(Decoder& d);

// US 0x23 Y: a header when Y is 0x20, otherwise a pattern unit for character Y - 0x20.
void DrcsUnit(Decoder& d, uint8_t y);

}  // namespace kvd
