// CRC-16 of the binary-synchronous link (reflected polynomial 0xA001, start 0, no final inversion).
#pragma once

#include <cstdint>
#include <string_view>

namespace kvd {

std::uint16_t Crc16Update(std::uint16_t crc, std::uint8_t byte);
std::uint16_t Crc16(std::string_view bytes, std::uint16_t crc = 0);

}  // namespace kvd
