#include "pages/DownloadReceivers.h"

#include "decoder/CeptParser.h"
#include "pages/TransferMode.h"

namespace kvd {

namespace {

void NoTelesoftware(uint16_t, const uint8_t*, int) {}
void NoFif(uint16_t, const uint8_t*) {}

constexpr DownloadReceivers NO_RECEIVERS = {NoTelesoftware, NoFif};

DownloadReceivers g_receivers = NO_RECEIVERS;

}  // namespace

void SetDownloadReceivers(const DownloadReceivers& receivers)
{
    g_receivers.telesoftware = receivers.telesoftware ? receivers.telesoftware : NO_RECEIVERS.telesoftware;
    g_receivers.fif = receivers.fif ? receivers.fif : NO_RECEIVERS.fif;
}

void ResetDownloadReceivers() { g_receivers = NO_RECEIVERS; }

void RouteToDownloadReceivers(int kind, const uint8_t* data, uint16_t length)
{
    switch (g_transferMode) {
    case TRANSFER_TELESOFTWARE: g_receivers.telesoftware(length, data, kind); return;
    case TRANSFER_FIF: g_receivers.fif(length, data); return;
    default:
        g_receivers.telesoftware(length, data, kind);
        if (kind == FRAME_TRANSPARENT) g_receivers.fif(length, data);
        return;
    }
}

}  // namespace kvd
