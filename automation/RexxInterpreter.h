// REXX programs run inside the program, on its one thread, by the REXX
// interpreter; the KVD_ functions are registered with it once.
#pragma once

#include <string>

namespace kvd {

// Runs the program to its end; 1 when it ended without error. A program that
// cannot be started or fails is reported in a German message box, unless it
// was ended on request. One program runs at a time.
int RunRexxProgram(const std::string& fileName);
bool RexxProgramRunning();

}  // namespace kvd
