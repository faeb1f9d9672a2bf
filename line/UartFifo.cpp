/*
 * Asks the Linux serial driver for a port's UART type and transmit FIFO size and words the answer
 * in German. ExamineUart fills a report that UartReportText turns into a sentence; the report can
 * be empty even after UART_OK.
 */
#include "line/UartFifo.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "line/NetworkPort.h"

namespace kvd {

namespace {

// The UART types of the Linux serial driver that the dialog names.
const char* UartName(int type)
{
    switch (type) {
    case PORT_8250: return "8250";
    case PORT_16450: return "16450";
    case PORT_16550: return "16550";
    case PORT_16550A: return "16550A";
    case PORT_16650: return "16650";
    case PORT_16650V2: return "16650V2";
    case PORT_16750: return "16750";
    case PORT_16850: return "16850";
    case PORT_16C950: return "16C950";
    default: return "";
    }
}

}  // namespace

UartExamination ExamineUart(const std::string& portName, UartReport& report)
{
    // Cleared first, so an early return leaves nothing from a port examined before.
    report = UartReport{};
    if (IsNetworkPortName(portName)) return UART_NO_INFORMATION;
    const int fd = open(portName.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return UART_NOT_OPENED;
    termios t{};
    const bool terminal = tcgetattr(fd, &t) == 0;
    serial_struct serial{};
    // A driver may refuse this request; the result is still UART_OK, since tcgetattr alone decides
    // it.
    if (terminal && ioctl(fd, TIOCGSERIAL, &serial) == 0) {
        report.uart = UartName(serial.type);
        report.fifoSize = serial.xmit_fifo_size;
    }
    close(fd);
    return terminal ? UART_OK : UART_NO_INFORMATION;
}

std::string UartReportText(const UartReport& report)
{
    std::string parts;
    if (!report.uart.empty()) parts = "UART " + report.uart;
    if (report.fifoSize > 0) {
        if (!parts.empty()) parts += ", ";
        // A size of 1 means a single-byte buffer, hence no FIFO. Type 16550A with 16 bytes gives
        // "UART 16550A, FIFO 16 Bytes".
        parts += report.fifoSize > 1 ? "FIFO " + std::to_string(report.fifoSize) + " Bytes" : std::string("kein FIFO");
    }
    return parts.empty() ? "Der Treiber meldet keinen UART-Typ und keine FIFO-Größe."
                         : "Der Treiber meldet: " + parts + ".";
}

}  // namespace kvd
