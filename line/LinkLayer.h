// The receiving side of the service's link protocol: a state machine over the
// line object's link-layer fields that sorts every received byte into frames
// of the frame queue and answers each block.
#pragma once

#include <cstdint>

namespace kvd {

// Queue fill and block together at this size make acknowledgements WACK.
constexpr int kQueueThreshold = 8192;

enum LinkChar : uint8_t {
    SOH = 0x01,
    STX = 0x02,
    ETX = 0x03,
    EOT = 0x04,
    ENQ = 0x05,
    ACK = 0x06,
    BEL = 0x07,
    DLE = 0x10,
    NAK = 0x15,
    SYN = 0x16,
    ETB = 0x17,
};

void LinkByte(uint8_t b);
void CrcUpdate(uint8_t b);
// Appends the block buffer as a frame of the current kind and empties it.
void DeliverBlock();
void DropBlock();
void SendAnswer();

}  // namespace kvd
