// Redefinable characters: the header that sets their format, and the pattern
// units that fill their records.
#pragma once

#include <cstdint>

namespace kvd {

struct Decoder;

// All 96 records set to zero.
void ClearDrcs(Decoder& d);

// The cells holding a character whose record changed since the last call become damage, in one
// pass over the page; without such a change nothing is looked at.
void DamageRedefinedDrcs(Decoder& d);

// US 0x23 Y: a header when Y is 0x20, otherwise a pattern unit for character Y - 0x20.
void DrcsUnit(Decoder& d, uint8_t y);

}  // namespace kvd
