/*
 * Runs the printer setup and print dialogs and carries out the print requests. Each dialog works
 * on a PrinterSetup that is opened before it and closed after it. Confirming the print dialog
 * stores the options, records the macro step and posts a request with nothing but flags to the
 * main client, whose window procedure calls RunPrintRequest. Print statuses are turned into
 * message numbers in one place, PrintStatusMessage.
 */
#include "app/core/PrintCommands.h"

#include <algorithm>
#include <cstdlib>

#include "app/core/MessageById.h"
#include "app/core/StatusLine.h"
#include "automation/MacroFile.h"
#include "automation/MacroRecorder.h"
#include "common/platform/Platform.h"
#include "pages/ClipRegion.h"
#include "pages/print/PrintPage.h"
#include "pages/print/PrinterSetup.h"
#include "resources/HelpTable.h"

namespace kvd {

namespace {

constexpr int kSetupDialog = 100, kPrintDialog = 186;
enum : int {
    ID_OK = 1,
    ID_QUEUES = 101,
    ID_CONFIGURE = 103,
    ID_HELP = 9999,
    ID_PRINTER = 201,
    ID_FORMS = 202,
    ID_LEFT = 203,
    ID_TOP = 204,
    ID_TEXT = 205,
    ID_GRAPHIC = 206,
    ID_ASPECT = 207,
    ID_REGION = 208,
};
constexpr int kWarning = MB_CANCEL;
constexpr int kMessageNoPrinter = 100, kMessageNoForm = 102, kMessageF1 = 75;

struct StatusMessage {
    int status, message;
};
constexpr StatusMessage kStatusMessages[] = {
    {PRINT_NO_MEMORY, 97}, {PRINT_ACCESS_DENIED, 98}, {PRINT_SPOOLER_DOWN, 96},
    {PRINT_NO_QUEUE, 100}, {PRINT_NO_CONTEXT, 101},
};

void Warn(int message) { MessageById(message, kWarning, true); }

// The lists show the print system's order reversed, as the dialogs always did.
int ListIndex(int count, int index) { return count - 1 - index; }

void FillQueues(DialogContext& d, const PrinterSetup& setup)
{
    const int count = int(setup.queues.size());
    for (int i = count - 1; i >= 0; --i) d.ListInsert(ID_QUEUES, setup.queues[size_t(i)].description);
    // Row 0 stays chosen if no queue has the current printer's name. If several have it, the last
    // match in the print system's order wins.
    int chosen = 0;
    for (int i = 0; i < count; ++i)
        if (setup.queues[size_t(i)].description == setup.printerName) chosen = ListIndex(count, i);
    d.ListSelect(ID_QUEUES, chosen);
}

// For a command, 1 keeps the dialog open and 0 lets it take its usual course. The list gives a
// negative row when nothing is selected, so OK then leaves the print queue as it was.
intptr_t SetupProc(PrinterSetup& setup, DialogContext& d, DialogEvent event, int id)
{
    const int count = int(setup.queues.size());
    if (event == DLG_INIT) return FillQueues(d, setup), 1;
    if (event != DLG_COMMAND) return 0;
    const int picked = d.ListSelected(ID_QUEUES);
    switch (id) {
    case ID_CONFIGURE:
        if (picked >= 0) Plat().EditJobProperties(setup.queues[size_t(ListIndex(count, picked))]);
        return 1;
    case ID_OK:
        if (picked >= 0) SelectPrintQueue(setup, ListIndex(count, picked));
        return 0;
    case ID_HELP: Plat().ShowHelpPanel(HELP_PRINTER_SETUP); return 1;
    default: return 0;
    }
}

void FillPrintDialog(DialogContext& d, const PrinterSetup& setup)
{
    d.SetControlText(ID_LEFT, std::to_string(setup.leftMargin));
    d.SetControlText(ID_TOP, std::to_string(setup.topMargin));
    // The region can be ticked only while a clip region exists, and is then ticked from the start.
    d.SetControlValue(ID_REGION, TheClipRegion().exists);
    d.EnableControl(ID_REGION, TheClipRegion().exists);
    d.SetControlText(ID_PRINTER, setup.printerName);
    const int count = int(setup.forms.size());
    for (int i = count - 1; i >= 0; --i) d.ListInsert(ID_FORMS, setup.forms[size_t(i)].name);
    const std::string form = PrintOption("FORMULARNAME", "KEIN");
    // Without a form of that name, the printer's first one.
    int chosen = ListIndex(count, 0);
    for (int i = 0; i < count; ++i)
        if (setup.forms[size_t(i)].name == form) chosen = ListIndex(count, i);
    // With no forms chosen would be -1, so nothing is selected, and AcceptPrintDialog later
    // refuses OK.
    if (count > 0) d.ListSelect(ID_FORMS, chosen);
    const bool text = PrintOption("DRUCKART", "GRAFIK") == "TEXT";
    d.SetControlValue(text ? ID_TEXT : ID_GRAPHIC, 1);
    d.SetControlValue(ID_ASPECT, PrintOption("ASPECT_RATIO", "BEIBEHALTEN") == "BEIBEHALTEN");
}

// OK of the print dialog: false while the dialog must stay.
bool AcceptPrintDialog(PrinterSetup& setup, DialogContext& d)
{
    // atol gives 0 for text that does not start with a number, and SaneMargin gets the result with
    // a separate second argument for each margin. Both margins are taken over before the form is
    // checked, so they stay in setup even if the dialog remains open.
    setup.leftMargin = SaneMargin(std::atol(d.ControlText(ID_LEFT).c_str()), 200);
    setup.topMargin = SaneMargin(std::atol(d.ControlText(ID_TOP).c_str()), 400);
    const int picked = d.ListSelected(ID_FORMS);
    if (picked < 0) return Warn(kMessageNoForm), false;
    const bool text = d.ControlValue(ID_TEXT) != 0;
    const bool aspect = d.ControlValue(ID_ASPECT) != 0;
    SetPrintOption("DRUCKART", text ? "TEXT" : "GRAFIK");
    SetPrintOption("ASPECT_RATIO", aspect ? "BEIBEHALTEN" : "STRETCHEN");
    SetPrintOption("FORMULARNAME", d.ListItemText(ID_FORMS, picked).substr(0, 31));
    // The aspect flag counts for graphics only. With no region ticked and the aspect kept, a
    // graphic gets PRINT_WHOLE_PAGE and PRINT_KEEP_ASPECT, while text gets PRINT_WHOLE_PAGE alone.
    int flags = d.ControlValue(ID_REGION) ? 0 : PRINT_WHOLE_PAGE;
    if (!text && aspect) flags |= PRINT_KEEP_ASPECT;
    MacroRecordPrint(text ? MACRO_PRINT_TEXT : MACRO_PRINT_GRAPHIC, uint8_t(flags));
    // Posted so that printing starts from the message loop and not inside the dialog procedure.
    Plat().Post(TGT_MAIN_CLIENT, text ? kPrintTextRequest : kPrintGraphicRequest, flags, 0);
    return true;
}

}  // namespace

int PrintStatusMessage(int status)
{
    for (const StatusMessage& s : kStatusMessages)
        if (s.status == status) return s.message;
    // Any status without an entry in the table gets this general message.
    return 99;
}

void PrinterSetupCommand()
{
    PrinterSetup setup;
    if (!OpenPrinterSetup(setup)) {
        Warn(PrintStatusMessage(setup.status));
        return;
    }
    Plat().RunDialog(kSetupDialog, [&setup](DialogContext& d, DialogEvent event, int id, intptr_t) {
        return SetupProc(setup, d, event, id);
    });
    ClosePrinterSetup(setup);
}

void PrintCommand()
{
    PrinterSetup setup;
    if (!OpenPrinterSetup(setup) || setup.selected < 0) {
        // Opening can succeed with no printer selected. The status is then PRINT_OK, for which
        // PrintStatusMessage would give the general 99, so this case has its own message.
        Warn(setup.status == PRINT_OK ? kMessageNoPrinter : PrintStatusMessage(setup.status));
        return;
    }
    // The procedure holds setup by reference, so setup must stay open until the dialog has ended.
    Plat().RunDialog(kPrintDialog, [&setup](DialogContext& d, DialogEvent event, int id, intptr_t) -> intptr_t {
        if (event == DLG_INIT) return FillPrintDialog(d, setup), 1;
        if (event != DLG_COMMAND) return 0;
        if (id == ID_HELP) return Plat().ShowHelpPanel(HELP_PRINT), 1;
        if (id == ID_OK) return AcceptPrintDialog(setup, d) ? 0 : 1;
        return 0;
    });
    ClosePrinterSetup(setup);
}

void RunPrintRequest(uint32_t request, int flags)
{
    int status = PRINT_OK;
    if (request == kPrintGraphicRequest) {
        ShowStatusText("Metafile wird erstellt...");
        PrintGraphic(flags, &status);
        // The normal status message returns before the status is checked, so it is back even when
        // a warning follows.
        ShowStatusMessage(kMessageF1);
    } else {
        PrintText(flags, &status);
    }
    if (status != PRINT_OK) Warn(PrintStatusMessage(status));
}

}  // namespace kvd
