// kvd-sim --pty: the modem on the master side of a pseudo terminal whose slave LINKFILE points to.
#pragma once

#include "tools/simulator/SimOptions.h"

namespace kvd {

// Runs until SIGINT or SIGTERM (or until --close-pty closes the pty); returns the exit code.
int RunPtyModem(const SimOptions& options);

}  // namespace kvd
