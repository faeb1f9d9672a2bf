/*
 * Hands out a fixed memory block piece by piece; past its end, Read returns 0.
 */
#include "telesoftware/ByteStreams.h"

#include <cstring>

namespace kvd {

size_t MemorySource::Read(uint8_t* buffer, size_t max)
{
    const size_t n = size_ - at_ < max ? size_ - at_ : max;
    if (n) std::memcpy(buffer, data_ + at_, n);
    at_ += n;
    return n;
}

}  // namespace kvd
