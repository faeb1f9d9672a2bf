// The REXX commands of the macro menu and the wiring of the REXX function
// library into the shell.
#pragma once

namespace kvd {

void StartRexxCommand();
void CancelRexxCommand();

// Start-up: the debug window's procedures and what the functions reach.
void InstallRexx();

}  // namespace kvd
