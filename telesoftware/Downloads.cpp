/*
 * Resets both receivers, then hooks them to the incoming data; removal resets them again before
 * unhooking and also drops the report hook.
 */
#include "telesoftware/Downloads.h"

#include "decoder/DecoderSink.h"
#include "pages/DownloadReceivers.h"
#include "pages/TransferMode.h"
#include "telesoftware/DownloadReport.h"
#include "telesoftware/FifReceiver.h"
#include "telesoftware/TswReceiver.h"

namespace kvd {

void InstallDownloads()
{
    ResetTswReceiver();
    ResetFifReceiver();
    SetDownloadReceivers({.telesoftware = TswReceive, .fif = FifReceive});
    // The mode is read at each call, so closing the FIF dialog ends downloading.
    SetDecoderFif({.pageEnd = FifAcknowledge, .downloading = [] { return g_transferMode == TRANSFER_FIF; }});
}

void RemoveDownloads()
{
    ResetTswReceiver();
    ResetFifReceiver();
    ResetDownloadReceivers();
    SetDownloadReportHook(nullptr);
}

}  // namespace kvd
