// Which download receiver is active. Playback resets it; the receivers set it.
#pragma once

namespace kvd {

enum TransferModeValue : int {
    TRANSFER_NONE = 0,
    TRANSFER_TELESOFTWARE = 1,
    TRANSFER_FIF = 2,
};

extern int g_transferMode;

}  // namespace kvd
