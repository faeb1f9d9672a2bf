// The printer setup: the print queues, the chosen one with its job
// properties and forms, and the margins; opened for each printer dialog and
// each printout and closed right after, which keeps the choice in the
// settings file (section Optionen) and in PRINTER.DEF.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/platform/Platform.h"

namespace kvd {

// The main window's print requests, with the print flags as the first parameter.
constexpr uint32_t kPrintGraphicRequest = 6096;
constexpr uint32_t kPrintTextRequest = 6097;
enum PrintFlags : int { PRINT_WHOLE_PAGE = 1, PRINT_KEEP_ASPECT = 2 };

struct PrinterSetup {
    int status = PRINT_OK;
    std::vector<PrintQueue> queues;
    int selected = -1;
    std::string printerName;                   // the description of the selected queue
    uint16_t leftMargin = 20, topMargin = 20;  // millimetres
    std::vector<uint8_t> savedJobProperties;
    std::vector<PrintForm> forms;
};

// Lists the queues, loads the settings and PRINTER.DEF and selects the queue
// named by PRINTERNAME (or the first); reads its forms. False when the
// status is not PRINT_OK.
bool OpenPrinterSetup(PrinterSetup& setup);

// Keeps the printer name, the margins and the job properties when a queue is
// selected.
void ClosePrinterSetup(PrinterSetup& setup);

// Selects a queue and reads its forms.
void SelectPrintQueue(PrinterSetup& setup, int index);

// The settings of section Optionen.
std::string PrintOption(const char* key, const char* def);
void SetPrintOption(const char* key, const std::string& value);

// A margin as the settings file or the dialog may hold it: above the limit it is 20.
uint16_t SaneMargin(long value, long limit);

}  // namespace kvd
