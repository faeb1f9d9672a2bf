// SIGTERM, SIGINT and SIGHUP (a desktop's logout, Ctrl+C in a terminal) end
// kvd as closing its window does, so that the settings reach the disk and a
// running REXX program is halted on the way.
#pragma once

namespace kvd {

// From here on the three signals post a close to the main frame; the handler
// only writes to a pipe that the message loop watches.
void EndOnSignals();
// A signal asked kvd to end: nobody may be at the screen to answer a message.
bool EndingOnSignal();

}  // namespace kvd
