/*
 * Runs a modeless progress dialog for a receiver and works out the figures it shows. Opening
 * installs a procedure that notes the dialog's context at its start and turns later events into
 * the receiver's callbacks. Texts and progress are written through that context and are dropped
 * while no dialog shows.
 */
#include "telesoftware/TransferWindow.h"

#include <cstdio>

#include "resources/HelpTable.h"

namespace kvd {

bool OpenTransferWindow(TransferWindow& window, const TransferButtons& buttons)
{
    // The procedure keeps this pointer, so the TransferWindow must stay at its address while the
    // dialog lives; the buttons are copied.
    TransferWindow* w = &window;
    DialogProc proc = [w, buttons](DialogContext& dialog, DialogEvent event, int id, intptr_t) -> intptr_t {
        if (event == DLG_INIT) {
            w->context = &dialog;
            return 1;
        }
        // A dialog already given up by its receiver has nothing more to say.
        if (w->context != &dialog) return 1;
        if (event == DLG_CLOSE) {
            buttons.closed();
            return 1;
        }
        if (event != DLG_COMMAND) return 0;
        if (id == TC_CANCEL)
            buttons.cancel();
        else if (id == TC_CONTINUE)
            buttons.next();
        else if (id == TC_HELP)
            Plat().ShowHelpPanel(HELP_TRANSFER);
        return 1;
    };
    window.handle = Plat().OpenModelessDialog(TRANSFER_DIALOG, proc);
    if (!window.handle) window.context = nullptr;
    return window.handle != 0;
}

void CloseTransferWindow(TransferWindow& window)
{
    const int handle = window.handle;
    // Cleared before the platform call, so that an event arriving during the close no longer
    // matches the context and reaches no callback.
    window = TransferWindow{};
    if (handle) Plat().CloseModelessDialog(handle);
}

bool TransferWindowShowing(const TransferWindow& window) { return window.handle != 0 && window.context; }

void ShowTransferText(TransferWindow& window, int controlId, const std::string& text)
{
    if (TransferWindowShowing(window)) window.context->SetControlText(controlId, text);
}

void ShowTransferProgress(TransferWindow& window, uint64_t count, uint64_t total)
{
    if (!TransferWindowShowing(window) || total == 0 || count > total) return;
    // Multiplied before dividing, or the quotient would be 0 until the end: 50 of 200 gives 250.
    window.context->SetControlValue(TC_PROGRESS, static_cast<int>(count * kProgressScale / total));
}

std::string TransferTimeText(uint64_t seconds, bool spaced)
{
    uint64_t hours = 0, minutes = 0;
    if (seconds > 3600) {
        hours = seconds / 3600;
        seconds %= 3600;
    }
    if (seconds > 60) {
        minutes = seconds / 60;
        seconds %= 60;
    }
    char text[64];
    std::snprintf(text, sizeof text, spaced ? "%02llu : %02llu : %02llu" : "%02llu:%02llu:%02llu",
                  static_cast<unsigned long long>(hours), static_cast<unsigned long long>(minutes),
                  static_cast<unsigned long long>(seconds));
    return text;
}

TransferTimes ComputeTransferTimes(uint64_t done, uint64_t size, bool sizeKnown, int64_t elapsedMs)
{
    TransferTimes t;
    if (elapsedMs < 1000) return t;
    // Elapsed time counts in whole seconds: 9000 bytes in 2900 ms make 4500 a second. The test
    // above keeps the divisor at 1 or more.
    t.rate = done / static_cast<uint64_t>(elapsedMs / 1000);
    if (!sizeKnown || t.rate == 0 || t.rate > size) return t;
    t.total = true;
    t.totalSeconds = size / t.rate;
    if (t.rate <= done && done <= size) {
        t.remaining = true;
        // Both quotients are rounded down separately: size 10000, done 3000 and rate 1000 leave 10
        // - 3 = 7 seconds. As done is not above size, the unsigned difference cannot wrap.
        t.remainingSeconds = size / t.rate - done / t.rate;
    }
    return t;
}

void ShowTransferTimes(TransferWindow& window, const TransferTimes& times, bool spaced)
{
    ShowTransferText(window, TC_CPS, std::to_string(times.rate));
    if (times.total) ShowTransferText(window, TC_TOTAL_TIME, TransferTimeText(times.totalSeconds, spaced));
    if (times.remaining) ShowTransferText(window, TC_REMAINING_TIME, TransferTimeText(times.remainingSeconds, spaced));
}

}  // namespace kvd
