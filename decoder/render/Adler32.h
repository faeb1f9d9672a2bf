// The Adler-32 check of a zlib stream's data.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kvd {

uint32_t Adler32(const uint8_t* data, size_t length);

}  // namespace kvd
