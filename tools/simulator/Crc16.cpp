/*
 * Computes a checksum bit by bit, lowest bit first; the running value is passed in and returned,
 * so pieces can be chained.
 */
#include "tools/simulator/Crc16.h"

namespace kvd {

std::uint16_t Crc16Update(std::uint16_t crc, std::uint8_t byte)
{
    for (int bit = 0; bit < 8; ++bit) {
        const bool differs = ((crc ^ (byte >> bit)) & 1) != 0;
        crc = static_cast<std::uint16_t>(crc >> 1);
        if (differs) crc ^= 0xA001;
    }
    return crc;
}

std::uint16_t Crc16(std::string_view bytes, std::uint16_t crc)
{
    for (char c : bytes) crc = Crc16Update(crc, static_cast<std::uint8_t>(c));
    return crc;
}

}  // namespace kvd
