/*
 * Opens, configures, flushes, writes and closes the port whose handle is kept in the line object,
 * where 0 means no port. ComInit decides whether the port is a network or a serial one, and the
 * other operations follow that flag; a network port skips the serial settings and the flushing. A
 * network open may take several calls of ComInit before there is a handle.
 */
#include "line/PortAccess.h"

#include <unistd.h>

#include "common/platform/Platform.h"
#include "line/LinePort.h"
#include "line/NetworkPort.h"
#include "line/PortErrors.h"
#include "line/PortIo.h"
#include "line/PortWatch.h"
#include "line/SerialDevice.h"

namespace kvd {

namespace {

int Handle() { return static_cast<int>(Line().access.portHandle); }

int OpenPort(int& fd)
{
    const std::string portName(FieldText(Line().access.portName));
    if (Line().network) return NetworkOpenStep(portName, fd);
    return SerialOpen(portName.c_str(), fd);
}

void SetFifo()
{
    const ZugangRecord& a = Line().access;
    // Works on a copy, so the line's own control block stays as it is even if the driver refuses.
    DeviceControlBlock dcb = Line().dcb;
    if (SerialQueryDcb(Handle(), dcb) != 0) return;
    ApplyFifoSetting(dcb, a.fifoReceiveTrigger, a.fifoSendBuffer);
    // The driver cannot set the UART FIFO; the line works without it.
    if (SerialWriteDcb(Handle(), dcb) != 0) Trace("SetLinePara: FIFO nicht einstellbar");
}

}  // namespace

// " 57600 Bd" gives 57600 and a text without digits 0. Reading stops after nine significant
// digits, so the value fits a 32-bit long.
long BitRateOf(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long rate = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && rate < 100000000; ++i)
        rate = rate * 10 + (text[i] - '0');
    return negative ? -rate : rate;
}

// "7,E,1" gives 7 data bits with even parity, "8,N,1" 8 without.
LineControl LineControlOf(std::string_view format)
{
    const bool seven = !format.empty() && format[0] == '7';
    return {seven ? 7 : 8, format.size() > 2 && format[2] == 'E'};
}

int ComInit()
{
    LinePort& line = Line();
    // Set before OpenPort and SetLinePara, which both branch on it.
    line.network = IsNetworkPortName(FieldText(line.access.portName));
    int fd = -1;
    const int code = OpenPort(fd);
    if (code == kNetworkOpening) return code;
    if (code != 0) {
        ShowPortError(code);
        return code;
    }
    // Stored before the settings because they reach the port through Handle(). If one of them
    // fails, the handle stays set for the caller to close.
    line.access.portHandle = static_cast<uint32_t>(fd);
    if (line.network) return 0;
    if (const int code = SetLinePara(FieldText(line.access.dialFormat)); code != 0) return code;
    // Queried after SetLinePara, so the block written back holds the bit rate and format just set.
    DeviceControlBlock dcb = line.dcb;
    if (const int code = SerialQueryDcb(fd, dcb); code != 0) return code;
    // With carrier watching the line starts as having none, and ReceiveStep drops what it reads
    // until a change flips the flag.
    if (line.access.dcdFlag) line.carrierFlag = 0;
    ApplyLineSettings(dcb, line.access.dcdFlag != 0);
    if (const int code = SerialWriteDcb(fd, dcb); code != 0) return code;
    line.dcb = dcb;
    // Carrier changes count from here on.
    line.carrierSeen = -1;
    SerialCarrierChanged(fd, line.carrierSeen);
    return FlushPort();
}

int SetLinePara(std::string_view format)
{
    LinePort& line = Line();
    if (line.network) return 0;
    if (line.access.fifoFlag) SetFifo();
    if (const int code = SerialSetBitRate(Handle(), BitRateOf(FieldText(line.access.baudRate))); code != 0) return code;
    const LineControl control = LineControlOf(format);
    return SerialSetLineControl(Handle(), control.dataBits, control.evenParity);
}

int FlushPort()
{
    if (!Line().network) {
        SerialFlushInput(Handle());
        SerialFlushOutput(Handle());
    }
    return 0;
}

void PortClose()
{
    // Comes before the handle test, because a connection still being made has no handle yet.
    NetworkOpenCancel();
    if (Handle() == 0) return;
    // The watch must end while the descriptor is still open; its number can be reused after the
    // close.
    UnwatchPort();
    FlushPort();
    close(Handle());
}

void WriteByte(uint8_t b)
{
    if (Handle() == 0) return;
    if (PortWriteOne(Handle(), Line().network, b)) return;
    // Login bytes are reported without their value, which keeps them out of the trace.
    if (Line().sendingSecret)
        Trace("WriteByte: Byte der Anmeldedaten verloren");
    else
        Trace("WriteByte: Byte 0x%02X verloren", b);
}

}  // namespace kvd
