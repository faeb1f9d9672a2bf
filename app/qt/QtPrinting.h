// Printing over CUPS: its destinations are the print queues, their media the
// forms; a page is drawn into a PDF document and handed to the queue, which
// turns it into what its printer takes.
#pragma once

#include "common/platform/Platform.h"

namespace kvd {

int CupsListQueues(std::vector<PrintQueue>& queues);
int CupsListForms(const PrintQueue& queue, std::vector<PrintForm>& forms);
bool CupsEditJobProperties(PrintQueue& queue);
int CupsPrintPage(const PrintQueue& queue, const PrintForm& form, const PrintDocument& document);

}  // namespace kvd
