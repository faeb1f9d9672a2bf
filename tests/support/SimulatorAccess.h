// The one access of the tests that dial the simulator of tools/: its login
// data are the ones the simulator's service accepts, and it is the default
// access. port is the access's port name; empty leaves the default.
#pragma once

#include <string>

namespace kvd::test {

void UseSimulatorAccess(const std::string& port = "");

}  // namespace kvd::test
