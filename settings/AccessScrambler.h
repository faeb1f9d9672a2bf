// The byte scrambler of stored login data: bytes at even offsets from the
// start of the buffer are combined by exclusive or with the installation's
// first mask byte, bytes at odd offsets with the second. Applying it twice
// gives the original bytes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kvd {

void ScrambleAccessData(uint8_t* buffer, size_t length);

}  // namespace kvd
