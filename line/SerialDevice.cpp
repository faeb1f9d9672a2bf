/*
 * Drives a serial port through termios and the modem-control ioctls. SerialOpen comes first and
 * yields the descriptor that the other functions work on. Each setting function reads the current
 * termios, changes only its own fields and writes the result back, so bit rate, character format
 * and flow control do not undo each other. No state is kept here: the caller holds the descriptor
 * and the carrier memory.
 */
#include "line/SerialDevice.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <cerrno>

#include "common/platform/Platform.h"
#include "line/PortErrors.h"
#include "line/PortIo.h"

namespace kvd {

namespace {

struct RateSpeed {
    long rate;
    speed_t speed;
};

// termios takes the B constants, which on Linux are codes and not the rates themselves, so the
// table pairs each number with its constant.
const RateSpeed kRates[] = {
    {50, B50},           {75, B75},           {110, B110},         {134, B134},         {150, B150},
    {200, B200},         {300, B300},         {600, B600},         {1200, B1200},       {1800, B1800},
    {2400, B2400},       {4800, B4800},       {9600, B9600},       {19200, B19200},     {38400, B38400},
    {57600, B57600},     {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000}, {1500000, B1500000},
    {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000}, {3500000, B3500000}, {4000000, B4000000},
};

// Must directly follow the failed call, before another call can overwrite errno.
int Failure() { return PortErrorFromErrno(errno); }

// TCSANOW applies the settings without waiting for queued output to drain.
int Apply(int fd, const termios& t) { return tcsetattr(fd, TCSANOW, &t) == 0 ? 0 : Failure(); }

// Modem-control lines that a pseudo terminal lacks are no failure.
void SetDtr(int fd, bool on)
{
    // TIOCMBIS and TIOCMBIC touch just the bits named here, so RTS keeps its state.
    int bits = TIOCM_DTR;
    ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &bits);
}

// A device that cannot report its modem lines counts as having DTR on.
bool DtrOn(int fd)
{
    int bits = 0;
    return ioctl(fd, TIOCMGET, &bits) != 0 || (bits & TIOCM_DTR) != 0;
}

}  // namespace

int SerialOpen(const char* device, int& fd)
{
    // O_NONBLOCK keeps open from waiting for a carrier; the flag stays set afterwards.
    fd = open(device, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Failure();
    // A plain file opens as well but is no terminal. Resetting fd keeps the caller from using a
    // closed descriptor.
    if (!isatty(fd)) {
        close(fd);
        fd = -1;
        return PORT_INVALID_ACCESS;
    }
    // open returns the lowest free number, which is 0 when standard input is closed.
    if (const int error = MoveOffHandleZero(fd); error != 0) return PortErrorFromErrno(error);
    termios t{};
    if (tcgetattr(fd, &t) != 0) {
        // Taken before close, which may change errno.
        const int code = Failure();
        close(fd);
        fd = -1;
        return code;
    }
    cfmakeraw(&t);
    // CLOCAL lets the line work without a carrier until SerialWriteDcb decides otherwise. With
    // VMIN and VTIME at 0 a read returns at once with whatever has arrived.
    t.c_cflag |= CREAD | CLOCAL;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    return Apply(fd, t);
}

int SerialSetBitRate(int fd, long rate)
{
    for (const RateSpeed& r : kRates) {
        // Just exact rates match: 9600 sets B9600 both ways, while 14400 ends in
        // PORT_INVALID_PARAMETER with the device untouched.
        if (r.rate != rate) continue;
        termios t{};
        if (tcgetattr(fd, &t) != 0) return Failure();
        cfsetispeed(&t, r.speed);
        cfsetospeed(&t, r.speed);
        return Apply(fd, t);
    }
    return PORT_INVALID_PARAMETER;
}

int SerialSetLineControl(int fd, int dataBits, bool evenParity)
{
    termios t{};
    if (tcgetattr(fd, &t) != 0) return Failure();
    // CSIZE is a field of several bits, so it is cleared before a size is set. Without PARODD,
    // PARENB means even parity; without CSTOPB there is one stop bit.
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB);
    t.c_cflag |= dataBits == 7 ? CS7 : CS8;
    if (evenParity) t.c_cflag |= PARENB;
    if (tcsetattr(fd, TCSANOW, &t) == 0) return 0;
    // A pseudo terminal keeps 8 bits without parity and says so; its other
    // settings hold, and the line works on.
    termios now{};
    // The refusal is forgiven just when all control flags outside size and parity match the
    // request.
    const tcflag_t format = CSIZE | PARENB | PARODD;
    if (errno == EINVAL && tcgetattr(fd, &now) == 0 && (now.c_cflag & ~format) == (t.c_cflag & ~format)) {
        Trace("SetLinePara: Datenformat vom Geraet nicht uebernommen");
        return 0;
    }
    return Failure();
}

int SerialQueryDcb(int fd, DeviceControlBlock& dcb)
{
    termios t{};
    if (tcgetattr(fd, &t) != 0) return Failure();
    // CLOCAL is the inverse of HS_DCD_OUTPUT, here and in SerialWriteDcb.
    dcb.handshake = static_cast<uint8_t>((DtrOn(fd) ? HS_DTR_ON : 0) | ((t.c_cflag & CLOCAL) ? 0 : HS_DCD_OUTPUT) |
                                         ((t.c_cflag & CRTSCTS) ? HS_CTS_OUTPUT : 0));
    dcb.flowReplace =
        static_cast<uint8_t>(((t.c_iflag & IXON) ? FLOW_AUTO_XMIT : 0) | ((t.c_iflag & IXOFF) ? FLOW_AUTO_RECV : 0));
    // Linux offers no FIFO trigger levels: the FIFO bits read as "none".
    dcb.timeout &= static_cast<uint8_t>(~(TO_FIFO_MODE | TO_RECV_TRIGGER | TO_XMIT_LOAD_16));
    dcb.xonChar = t.c_cc[VSTART];
    dcb.xoffChar = t.c_cc[VSTOP];
    return 0;
}

int SerialWriteDcb(int fd, const DeviceControlBlock& dcb)
{
    termios t{};
    if (tcgetattr(fd, &t) != 0) return Failure();
    // Carrier detect holds the output back: the line then follows the carrier.
    if (dcb.handshake & HS_DCD_OUTPUT)
        t.c_cflag &= ~CLOCAL;
    else
        t.c_cflag |= CLOCAL;
    if (dcb.handshake & HS_CTS_OUTPUT)
        t.c_cflag |= CRTSCTS;
    else
        t.c_cflag &= ~CRTSCTS;
    // With IXANY cleared, output stopped by XOFF resumes on XON and not on any other character.
    t.c_iflag &= ~(IXON | IXOFF | IXANY);
    if (dcb.flowReplace & FLOW_AUTO_XMIT) t.c_iflag |= IXON;
    if (dcb.flowReplace & FLOW_AUTO_RECV) t.c_iflag |= IXOFF;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    const int code = Apply(fd, t);
    if (code != 0) return code;
    // DTR moves only after the termios settings were taken; a failure above leaves it alone.
    SetDtr(fd, (dcb.handshake & HS_DTR_ON) != 0);
    return (dcb.timeout & TO_FIFO_MODE) ? PORT_NOT_SUPPORTED : 0;
}

void SerialFlushInput(int fd) { tcflush(fd, TCIFLUSH); }

void SerialFlushOutput(int fd) { tcflush(fd, TCOFLUSH); }

// The driver's change counter also reveals a carrier that dropped and returned between two calls:
// 4 becomes 6 although the state is the same. The fallback compares the bare state, 0 or 1, and
// misses that.
bool SerialCarrierChanged(int fd, int64_t& seen)
{
    serial_icounter_struct counts{};
    int64_t now = -1;
    if (ioctl(fd, TIOCGICOUNT, &counts) == 0) {
        now = counts.dcd;
    } else {
        int bits = 0;
        if (ioctl(fd, TIOCMGET, &bits) != 0) return false;
        now = (bits & TIOCM_CD) ? 1 : 0;
    }
    // With seen at -1 the call just records the starting value and reports no change.
    const bool changed = seen >= 0 && now != seen;
    seen = now;
    return changed;
}

}  // namespace kvd
