// The one way received data reaches the interpreter and the download
// receivers, live from the line and from a played protocol alike.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kvd {

// Transparent blocks bypass the interpreter; every block goes on to the
// download receivers.
void DeliverBlock(int kind, const uint8_t* data, size_t length);

}  // namespace kvd
