/*
 * Folds one byte into a running CRC, lowest bit first; from 0, 0x01 gives 0xC0C1.
 */
#include "line/Crc16.h"

namespace kvd {

uint16_t Crc16Update(uint16_t crc, uint8_t b)
{
    for (int bit = 0; bit < 8; ++bit) {
        const bool differs = ((b >> bit) & 1) != (crc & 1);
        crc = static_cast<uint16_t>(differs ? (crc >> 1) ^ 0xA001 : crc >> 1);
    }
    return crc;
}

}  // namespace kvd
