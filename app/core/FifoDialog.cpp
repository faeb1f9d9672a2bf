/*
 * Examines a port's UART and lets the user note FIFO sizes in the access record. RunFifoSetup
 * stops after a message when there is nothing to set; otherwise its dialog procedure fills the
 * controls from a copy of the record, and the test button writes the chosen sizes into the record
 * itself.
 */
#include "app/core/FifoDialog.h"

#include <cstdio>

#include "app/core/MessageById.h"
#include "common/platform/Platform.h"
#include "line/UartFifo.h"

namespace kvd {

namespace {

constexpr int kReceiveSizes[] = {1, 4, 8, 14};
constexpr int kMsgNoFifo = 2240, kMsgNoInformation = 2260, kMsgNotOpened = 2270;
constexpr const char* kLinuxNote =
    "Unter Linux stellt der Treiber die Auslösestufen\n"
    "des UART-FIFO selbst ein; ein Programm kann sie\n"
    "nicht ändern. Die Auswahl wird nur im Zugang vermerkt.\n";

// False after the message that tells why the port gives nothing to set.
bool Examine(const std::string& portName, UartReport& report)
{
    switch (ExamineUart(portName, report)) {
    case UART_NOT_OPENED: MessageById(kMsgNotOpened, MB_OK, true); return false;
    case UART_NO_INFORMATION: MessageById(kMsgNoInformation, MB_OK, true); return false;
    case UART_OK: break;
    }
    // A buffer of one byte leaves no trigger level to choose, so it counts as having no FIFO.
    if (report.fifoSize == 1) {
        MessageById(kMsgNoFifo, MB_OK, true);
        return false;
    }
    return true;
}

void Preset(DialogContext& dlg, const ZugangRecord& a)
{
    // Index 0, one byte, is the fallback for a cleared flag or an unlisted trigger. A stored
    // trigger of 8 with the flag set gives index 2 and so control 103.
    int receive = 0;
    for (int n = 1; n < 4; ++n)
        if (a.fifoFlag && a.fifoReceiveTrigger == kReceiveSizes[n]) receive = n;
    dlg.SetControlValue(FIFODLG_RECEIVE_FIRST + receive, 1);
    dlg.SetControlValue(a.fifoFlag && a.fifoSendBuffer == 16 ? FIFODLG_SEND_16 : FIFODLG_SEND_1, 1);
}

int ChosenReceive(DialogContext& dlg)
{
    for (int n = 0; n < 4; ++n)
        if (dlg.ControlValue(FIFODLG_RECEIVE_FIRST + n)) return kReceiveSizes[n];
    return 1;
}

// The sizes cannot be applied; what the driver reports is what the record keeps.
void Test(DialogContext& dlg, ZugangRecord& a, const std::string& portName)
{
    // The port is examined afresh, so the text shown after a test comes from this report and not
    // from the one the dialog opened with. A failure leaves record and controls as they were.
    UartReport report;
    if (!Examine(portName, report)) return;
    // The send size follows the reported buffer, not the user's selection: 16 or more gives 16,
    // anything smaller gives 1.
    const int send = report.fifoSize >= 16 ? 16 : 1;
    dlg.SetControlValue(send == 16 ? FIFODLG_SEND_16 : FIFODLG_SEND_1, 1);
    a.fifoReceiveTrigger = static_cast<uint16_t>(ChosenReceive(dlg));
    a.fifoSendBuffer = static_cast<uint16_t>(send);
    dlg.SetControlText(FIFODLG_INFO, std::string(kLinuxNote) + UartReportText(report));
}

}  // namespace

void RunFifoSetup(ZugangRecord& access, const std::string& portName)
{
    UartReport report;
    if (!Examine(portName, report)) return;
    const bool wasSet = access.fifoFlag != 0;
    char title[400];
    std::snprintf(title, sizeof title, "FIFO Buffereinstellungen Zugang: %s auf %s", access.name, portName.c_str());
    // The copy must be taken before the flag is set below, because Preset ignores the stored sizes
    // while the flag is 0.
    ZugangRecord shown = access;
    if (!wasSet) shown.fifoFlag = 0;
    access.fifoFlag = 1;
    // The procedure captures locals by reference and so must not be called after this function
    // returns.
    DialogProc proc = [&](DialogContext& dlg, DialogEvent event, int id, intptr_t) -> intptr_t {
        if (event == DLG_INIT) {
            dlg.SetControlText(0, title);
            Preset(dlg, shown);
            dlg.SetControlText(FIFODLG_INFO, std::string(kLinuxNote) + UartReportText(report));
        } else if (event == DLG_COMMAND && id == FIFODLG_TEST) {
            Test(dlg, access, portName);
            return 1;
        }
        return 0;
    };
    Plat().RunDialog(kDlgFifo, proc);
}

}  // namespace kvd
