// Taking a connection from the dial command to the dialed modem, and back.
#pragma once

#include <string_view>

namespace kvd {

// The dial command: 1010 dials the default access, 1300 + i the access of
// dialing-submenu item i. Only while disconnected.
void DialAccess(int command);
// Loads the access, asks its usage password, opens the port and starts the
// dial time-out; also the redial.
void StartOnline(std::string_view accessName);
// One step of the dialing procedure; the poll runs it while dialing.
void DialStep();
// 1 when a hang-up was started, 0 when one is running already.
int Hangup();
// The hang-up command of the menu (1015, F4).
void HangupCommand();

}  // namespace kvd
