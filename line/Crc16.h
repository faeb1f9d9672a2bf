// The CRC-16 of the link protocol's blocks: polynomial 0xA001 bit-reversed,
// initial value 0, no final inversion; it arrives low byte first.
#pragma once

#include <cstdint>

namespace kvd {

uint16_t Crc16Update(uint16_t crc, uint8_t b);

}  // namespace kvd
