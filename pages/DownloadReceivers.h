// The download receivers that received data is routed to. The telesoftware and
// FIF receivers install their entry points here; until then an entry does
// nothing with what it is given.
#pragma once

#include <cstdint>

namespace kvd {

struct DownloadReceivers {
    void (*telesoftware)(uint16_t length, const uint8_t* data, int kind) = [](uint16_t, const uint8_t*, int) {};
    void (*fif)(uint16_t length, const uint8_t* data) = [](uint16_t, const uint8_t*) {};
};

// Installs the whole set; entries not named do nothing.
void SetDownloadReceivers(const DownloadReceivers& receivers);
void ResetDownloadReceivers();

// Hands one block to the receivers that the transfer mode selects: the active
// one, or with no download active the telesoftware receiver, which watches for
// the start of a transfer, and for transparent blocks the FIF receiver too.
void RouteToDownloadReceivers(int kind, const uint8_t* data, uint16_t length);

}  // namespace kvd
