// Puts the telesoftware and FIF receivers on the path of received data and
// the FIF acknowledgement on the interpreter's page end.
#pragma once

namespace kvd {

// Both receivers start afresh.
void InstallDownloads();
// Closes their dialogs; what was received stays on disk.
void RemoveDownloads();

}  // namespace kvd
