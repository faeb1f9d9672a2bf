// The received-block dispatcher: drains the frame queue after the link layer
// has received data.
#pragma once

namespace kvd {

// While the line is open: every frame in order is recorded (while a recording
// runs), fed to the interpreter unless it is transparent data, and routed to
// the download receivers; then the queue starts empty again.
void DispatchReceivedBlocks();

}  // namespace kvd
