// One poll of the line: read what the port holds, let the dialing watchers
// see it and run it through the link layer into the frame queue.
#pragma once

namespace kvd {

// Seconds without bytes after which the decoder window hears of it.
constexpr int kDataTimeoutSeconds = 2;

// 1 when bytes were read and run through the link layer, 0 otherwise.
int ReceiveStep();

}  // namespace kvd
