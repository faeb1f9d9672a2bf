// REXX programs run inside the program by the REXX interpreter. The
// interpreter runs on a thread of its own, so that the windows stay alive and
// the abort reaches a program even between its calls (as the interpreter's
// halt); every KVD_ function runs on the main thread, one call at a time.
#pragma once

#include <string>

namespace kvd {

// Runs the program to its end; 1 when it ended without error. A program that
// cannot be started or fails is reported in German in the status line, unless
// it was ended on request; nothing waits for an answer. One program runs at a time.
int RunRexxProgram(const std::string& fileName);
bool RexxProgramRunning();
// A program that went on after its halt was left running on its thread (it is
// no longer served); kvd then ends without its destructors.
bool RexxProgramLeftBehind();

}  // namespace kvd
