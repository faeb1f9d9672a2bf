// What the decoder window does for the connection's events and for the dial
// time-out timer; the window procedure calls these for its private message.
#pragma once

namespace kvd {

void OnDecOnline();
void OnDecOffline();
void OnDecRedial();
void OnDecLogStart();
void OnDecLogEnd();
// A page end: the quick login can no longer fire, and the login script runs.
void OnDecPageEnd(int row, int column);
// Timer 1963 expired.
void OnDialTimeout();

// The login script's step; 0 while no login is in progress (the context
// passwords take the page end then).
int LoginStep();

}  // namespace kvd
