/*
 * Keeps one set of receiver entry points and passes each received block on according to the
 * transfer mode.
 */
#include "pages/DownloadReceivers.h"

#include "decoder/CeptParser.h"
#include "pages/TransferMode.h"

namespace kvd {

namespace {

DownloadReceivers g_receivers;

}  // namespace

void SetDownloadReceivers(const DownloadReceivers& receivers) { g_receivers = receivers; }

void ResetDownloadReceivers() { g_receivers = DownloadReceivers{}; }

void RouteToDownloadReceivers(int kind, const uint8_t* data, uint16_t length)
{
    switch (g_transferMode) {
    case TRANSFER_TELESOFTWARE: g_receivers.telesoftware(length, data, kind); return;
    case TRANSFER_FIF: g_receivers.fif(length, data); return;
    default:
        // The mode is read once for the switch, so even if this call starts a transfer, a
        // transparent block still goes on to the FIF receiver.
        g_receivers.telesoftware(length, data, kind);
        if (kind == FRAME_TRANSPARENT) g_receivers.fif(length, data);
        return;
    }
}

}  // namespace kvd
