// What the system tells about a serial port's UART FIFO. Linux sets the FIFO
// trigger levels in its driver; a program can read the UART type and FIFO
// size but cannot change them.
#pragma once

#include <string>

namespace kvd {

enum UartExamination : int { UART_OK = 0, UART_NOT_OPENED = 1, UART_NO_INFORMATION = 2 };

struct UartReport {
    std::string uart;  // "16550A" and the like; empty when the driver names none
    int fifoSize = 0;  // bytes; 0 when the driver tells none
};

// Opens the port without changing its settings, asks it for its terminal
// settings and its UART, and closes it again.
UartExamination ExamineUart(const std::string& portName, UartReport& report);

// The report as a German line for the user.
std::string UartReportText(const UartReport& report);

}  // namespace kvd
