// What the line subsystem asks of the shell, installed at start-up.
#pragma once

namespace kvd {

void InstallLineHooks();

// The end of the program with the line still open: hang up, take what is
// still coming in, close the port.
void CloseLineAtExit();

}  // namespace kvd
