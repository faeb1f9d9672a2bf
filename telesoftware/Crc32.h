// The check value over a decoded download: CRC-32 with the reflected
// polynomial 0xEDB88320, running value started at 0xFFFFFFFF.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kvd {

constexpr uint32_t kCrc32Start = 0xFFFFFFFFu;

uint32_t Crc32Update(uint32_t crc, const uint8_t* data, size_t n);

// Whether a running check matches the file header's check value, which the
// service sends bit-reversed and complemented against the running check.
bool Crc32MatchesCheckValue(uint32_t running, uint32_t checkValue);

}  // namespace kvd
