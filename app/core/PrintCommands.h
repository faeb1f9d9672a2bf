// The print commands: the printer setup dialog, the print dialog, and the
// main window's print requests that they and the REXX functions post.
#pragma once

#include <cstdint>

namespace kvd {

void PrinterSetupCommand();
void PrintCommand();

// Runs a print request (kPrintGraphicRequest or kPrintTextRequest) with its flags.
void RunPrintRequest(uint32_t request, int flags);

// The message that tells the user why printing failed, for a print status.
int PrintStatusMessage(int status);

}  // namespace kvd
