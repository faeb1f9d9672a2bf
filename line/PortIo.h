// Reading and writing an open port, serial device or socket alike.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kvd {

// How long one byte may wait for room before it is given up.
constexpr int kWriteWaitMs = 2000;

// Handle 0 stands for "no port": a descriptor 0 is moved elsewhere. 0 when
// fd is usable, an errno otherwise.
int MoveOffHandleZero(int& fd);

// The bytes waiting to be read; -1 once the far end has gone away.
int PortBytesWaiting(int fd, bool network);
// Reads up to n bytes; the count read (0 when nothing came or on an error).
size_t PortReadBytes(int fd, uint8_t* buffer, size_t n);
// Writes one byte, waiting a little while the output is full; false when lost.
bool PortWriteOne(int fd, bool network, uint8_t b);

}  // namespace kvd
