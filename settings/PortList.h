// The ports the access notebook offers: the ports the settings name, then the
// serial devices this machine has.
#pragma once

#include <string>
#include <vector>

namespace kvd {

// Every non-empty PortName0 to PortName15 of section System, then the devices
// ttyS*, ttyUSB* and ttyACM* of devDir that sysDir's tty class shows as real
// (a ttyS port without a UART reports type 0), each once, in natural order.
std::vector<std::string> PortChoices(const std::string& devDir = "/dev/",
                                     const std::string& sysDir = "/sys/class/tty/");

}  // namespace kvd
