// SIGINT and SIGTERM end the simulator between two steps, so that it can remove its link file.
#pragma once

namespace kvd {

void SimInstallStopHandlers();
bool SimStopRequested();

}  // namespace kvd
