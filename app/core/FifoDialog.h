// "~UART Setup..." of the access notebook's Port page: the FIFO buffers of
// the port as far as this system lets a program see them.
#pragma once

#include <string>

#include "settings/ZugangRecord.h"

namespace kvd {

constexpr int kDlgFifo = 305;
enum FifoDialogControl : int {
    FIFODLG_RECEIVE_FIRST = 101,  // 101 to 104: 1, 4, 8, 14 bytes
    FIFODLG_SEND_1 = 106,
    FIFODLG_SEND_16 = 107,
    FIFODLG_INFO = 110,
    FIFODLG_TEST = 3,
};

// Examines the port, says in a message why the FIFO cannot be set up, or runs
// the dialog for the access; what it stores goes into the record.
void RunFifoSetup(ZugangRecord& access, const std::string& portName);

}  // namespace kvd
