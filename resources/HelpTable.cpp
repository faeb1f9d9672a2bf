/*
 * Chooses the extended help panel for a window or dialog id by searching a constant table from the
 * front. Ids that are not listed get the main window's panel, so a lookup always yields a panel.
 */
#include "resources/HelpTable.h"

namespace kvd {

namespace {

// Several dialogs may share a panel: 101, 105 and 114 all lead to HELP_FEES. A window id should
// stand once, since the first match wins.
const HelpTableEntry kHelpTable[] = {
    {1000, HELP_MAIN_WINDOW},   {270, HELP_DEFAULT_ACCESS}, {200, HELP_FILE_DIALOG}, {100, HELP_PRINTER_SETUP},
    {186, HELP_PRINT},          {102, HELP_DISPLAY},        {110, HELP_TRANSFER},    {101, HELP_FEES},
    {105, HELP_FEES},           {114, HELP_FEES},           {104, HELP_SLIDE_SHOW},  {167, HELP_PAGE_DIRECTORY},
    {169, HELP_PAGE_DIRECTORY},
};

}  // namespace

std::span<const HelpTableEntry> HelpTable() { return kHelpTable; }

int ExtendedHelpPanel(int windowId)
{
    for (const HelpTableEntry& e : kHelpTable)
        if (e.windowId == windowId) return e.panel;
    return HELP_MAIN_WINDOW;
}

}  // namespace kvd
