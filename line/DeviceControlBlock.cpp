/*
 * Translates between the program's serial settings and the bits of a control block in memory; the
 * caller reads the block from the device and writes it back.
 */
#include "line/DeviceControlBlock.h"

namespace kvd {

namespace {

struct TriggerBits {
    int trigger;
    uint8_t bits;
};

// Ordered so that bits >> 5 is the index: 0x60 >> 5 = 3 finds trigger 14. FifoReceiveTriggerOf
// relies on this.
constexpr TriggerBits kTriggers[] = {{1, 0x00}, {4, 0x20}, {8, 0x40}, {14, 0x60}};

}  // namespace

// A trigger outside the table, or a send buffer other than 1 or 16, leaves its bits as they were.
void ApplyFifoSetting(DeviceControlBlock& dcb, int receiveTrigger, int sendBuffer)
{
    dcb.timeout = static_cast<uint8_t>((dcb.timeout & ~TO_FIFO_MODE) | TO_FIFO_ENABLED);
    if (sendBuffer == 1) dcb.timeout &= static_cast<uint8_t>(~TO_XMIT_LOAD_16);
    if (sendBuffer == 16) dcb.timeout |= TO_XMIT_LOAD_16;
    for (const TriggerBits& t : kTriggers)
        if (t.trigger == receiveTrigger) dcb.timeout = static_cast<uint8_t>((dcb.timeout & ~TO_RECV_TRIGGER) | t.bits);
}

void ApplyLineSettings(DeviceControlBlock& dcb, bool watchCarrier)
{
    if (watchCarrier)
        dcb.handshake |= HS_DCD_OUTPUT;
    else
        dcb.handshake &= static_cast<uint8_t>(~HS_DCD_OUTPUT);
    // HS_KEPT includes the carrier bit set above but not HS_CTS_OUTPUT: 0x28 & 0xA6 = 0x20, and
    // with DTR 0x21.
    dcb.handshake = static_cast<uint8_t>((dcb.handshake & HS_KEPT) | HS_DTR_ON);
    dcb.timeout |= TO_WAIT_READ;
    dcb.readTimeout = 0xFFFF;
    dcb.flowReplace &= static_cast<uint8_t>(~(FLOW_AUTO_XMIT | FLOW_AUTO_RECV));
}

FifoCapability FifoCapabilityOf(const DeviceControlBlock& dcb)
{
    const uint8_t mode = dcb.timeout & TO_FIFO_MODE;
    if (mode == 0) return FIFO_NONE;
    if (mode == TO_FIFO_MODE) return FIFO_DRIVER_OWNED;
    return FIFO_SETTABLE;
}

int FifoSendBufferOf(const DeviceControlBlock& dcb) { return (dcb.timeout & TO_XMIT_LOAD_16) ? 16 : 1; }

int FifoReceiveTriggerOf(const DeviceControlBlock& dcb)
{
    return kTriggers[(dcb.timeout & TO_RECV_TRIGGER) >> 5].trigger;
}

}  // namespace kvd
