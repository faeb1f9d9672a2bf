// The device requests of a serial port over termios and the modem-control
// ioctls. Every request returns 0 or the system's error code as a port error
// (PortErrors.h). A pseudo terminal takes all of them except the
// modem lines, which it lacks and which are then left alone.
#pragma once

#include <cstdint>

#include "line/DeviceControlBlock.h"

namespace kvd {

// Opens an existing device for reading and writing, without making it the
// controlling terminal, in raw mode; fd is never 0.
int SerialOpen(const char* device, int& fd);
int SerialSetBitRate(int fd, long rate);
int SerialSetLineControl(int fd, int dataBits, bool evenParity);
int SerialQueryDcb(int fd, DeviceControlBlock& dcb);
// PORT_NOT_SUPPORTED when the block asks for a UART FIFO setting; the rest of
// it is applied all the same.
int SerialWriteDcb(int fd, const DeviceControlBlock& dcb);
void SerialFlushInput(int fd);
void SerialFlushOutput(int fd);
// Whether the carrier detect line changed since the last call; seen holds the
// last count or state (-1 before the first call).
bool SerialCarrierChanged(int fd, int64_t& seen);

}  // namespace kvd
