// kvd-sim --tcp: the service straight on a loopback TCP port, one connection after another.
#pragma once

#include "tools/simulator/SimOptions.h"

namespace kvd {

// Runs until SIGINT or SIGTERM; returns the exit code.
int RunTcpService(const SimOptions& options);

}  // namespace kvd
