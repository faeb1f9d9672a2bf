// Watchers over every chunk of received bytes: the modem's connect answer and
// error answers while dialing, the quick login once connected.
#pragma once

#include <cstdint>

namespace kvd {

void WatchConnect(const uint8_t* bytes, int n);
void WatchErrors(const uint8_t* bytes, int n);
void QuickLogin(const uint8_t* bytes, int n);

}  // namespace kvd
