// The transfer dialog "Datenübertragung..." (resource 110) that the
// telesoftware and FIF receivers share, each with its own procedure, and the
// rate and time texts both show in it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "common/platform/Platform.h"

namespace kvd {

enum TransferControl : int {
    TRANSFER_DIALOG = 110,
    TC_FILE_NAME = 101,
    TC_PROGRESS = 111,
    TC_LENGTH = 113,
    TC_CURRENT = 115,
    TC_CPS = 117,
    TC_TOTAL_TIME = 119,
    TC_REMAINING_TIME = 121,
    TC_CODING = 132,
    TC_CANCEL = 2,
    TC_CONTINUE = 130,
    TC_HELP = 9999,
};

constexpr int kProgressScale = 1000;  // the bar's full height

// One receiver's dialog: none while handle is 0.
struct TransferWindow {
    int handle = 0;
    DialogContext* context = nullptr;
};

// The receiver's reaction to the dialog's buttons and to its window being closed.
struct TransferButtons {
    void (*cancel)();
    void (*next)();
    void (*closed)();
};

// Opens the dialog; false when it cannot be made.
bool OpenTransferWindow(TransferWindow& window, const TransferButtons& buttons);
void CloseTransferWindow(TransferWindow& window);
bool TransferWindowShowing(const TransferWindow& window);
void ShowTransferText(TransferWindow& window, int controlId, const std::string& text);
// Fills the bar to count / total; nothing unless a total is known and the
// count is not above it.
void ShowTransferProgress(TransferWindow& window, uint64_t count, uint64_t total);

// "%02d : %02d : %02d" (spaced) or "%02d:%02d:%02d": hours are split off only
// above 3600 seconds and minutes only above 60, so 3600 s is 00 : 60 : 00.
std::string TransferTimeText(uint64_t seconds, bool spaced);

// Rate and times of a transfer once a second has passed: the rate, and the
// total and remaining time when they can be told.
struct TransferTimes {
    uint64_t rate = 0;
    bool total = false, remaining = false;
    uint64_t totalSeconds = 0, remainingSeconds = 0;
};
TransferTimes ComputeTransferTimes(uint64_t done, uint64_t size, bool sizeKnown, int64_t elapsedMs);
void ShowTransferTimes(TransferWindow& window, const TransferTimes& times, bool spaced);

}  // namespace kvd
