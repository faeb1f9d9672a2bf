// The open port is watched by the message loop: bytes are read as soon as
// they can be, so a block is answered right after its CRC and not at the next
// poll. The poll stays for everything else it does and re-arms the watch.
#pragma once

namespace kvd {

// Watches the open port if it is not watched yet; called by every poll.
void WatchPort();
// Ends the watch; called before the port's descriptor is closed.
void UnwatchPort();

}  // namespace kvd
