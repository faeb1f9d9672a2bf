// The serial device's control block as the program reads and writes it: the
// timeouts, the handshake, flow replacement and timeout bytes. On Linux the
// handshake and flow bits map onto termios and the modem lines; the UART FIFO
// bits of the timeout byte cannot be set and read back as "no FIFO".
#pragma once

#include <cstdint>

namespace kvd {

struct DeviceControlBlock {
    uint16_t writeTimeout;
    uint16_t readTimeout;
    uint8_t handshake;
    uint8_t flowReplace;
    uint8_t timeout;
    uint8_t errorChar;
    uint8_t breakChar;
    uint8_t xonChar;
    uint8_t xoffChar;
};

// Handshake byte.
constexpr uint8_t HS_DTR_ON = 0x01;
constexpr uint8_t HS_CTS_OUTPUT = 0x08;
constexpr uint8_t HS_DCD_OUTPUT = 0x20;
constexpr uint8_t HS_KEPT = 0xA6;
// Flow replacement byte.
constexpr uint8_t FLOW_AUTO_XMIT = 0x01;
constexpr uint8_t FLOW_AUTO_RECV = 0x02;
// Timeout byte.
constexpr uint8_t TO_WAIT_READ = 0x04;
constexpr uint8_t TO_FIFO_MODE = 0x18;
constexpr uint8_t TO_FIFO_ENABLED = 0x10;
constexpr uint8_t TO_RECV_TRIGGER = 0x60;
constexpr uint8_t TO_XMIT_LOAD_16 = 0x80;

// The FIFO setting an access asks for, applied to the timeout byte.
void ApplyFifoSetting(DeviceControlBlock& dcb, int receiveTrigger, int sendBuffer);

// The program's line settings: DTR on, no automatic XON/XOFF, reads that
// return what is there, output held while carrier is off when asked for.
void ApplyLineSettings(DeviceControlBlock& dcb, bool watchCarrier);

enum FifoCapability : int { FIFO_NONE = 0, FIFO_SETTABLE = 1, FIFO_DRIVER_OWNED = 2 };
FifoCapability FifoCapabilityOf(const DeviceControlBlock& dcb);
// The current setting as the UART dialog shows it: send buffer 1 or 16,
// receive trigger 1, 4, 8 or 14.
int FifoSendBufferOf(const DeviceControlBlock& dcb);
int FifoReceiveTriggerOf(const DeviceControlBlock& dcb);

}  // namespace kvd
