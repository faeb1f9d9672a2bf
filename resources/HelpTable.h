// The help library's panel numbers and the help table (resource 700), which
// names the extended help panel of each window and dialog. Panel n is the
// file "n.html" of the help folder.
#pragma once

#include <span>

namespace kvd {

enum HelpPanelNumber : int {
    HELP_MAIN_WINDOW = 3000,  // extended help of the main window
    HELP_USING_HELP = 3020,   // command 95
    HELP_DEFAULT_ACCESS = 3100,
    HELP_DIALING = 3200,
    HELP_PAGES = 3300,
    HELP_PRINT = 3400,
    HELP_PRINTER_SETUP = 3500,
    HELP_FILE_DIALOG = 3600,
    HELP_KEYPAD = 3700,
    HELP_PROTOCOLS = 3800,
    HELP_PICTURES = 3900,  // decoder pictures and export
    HELP_DISPLAY = 4000,
    HELP_TRANSFER = 4100,  // telesoftware and FIF downloads
    HELP_PAGE_DIRECTORY = 4200,
    HELP_SLIDE_SHOW = 4300,
    HELP_EDIT = 4400,  // marking, clipboard, sending files
    HELP_MACROS = 4500,
    HELP_REXX = 4600,
    HELP_ACCESSES = 4700,  // the access notebook
    HELP_PASSWORDS = 4800,
    HELP_FEES = 4900,      // fees, connection log, time-out
    HELP_OVERVIEW = 6000,  // "Übersicht", F1
    HELP_INDEX = 6100,     // command 93
};

constexpr int kHelpTableId = 700;

struct HelpTableEntry {
    int windowId;  // the main frame's resource id or a dialog template id
    int panel;
};

std::span<const HelpTableEntry> HelpTable();

// The panel that extended help (the show-panel request with panel 0) shows
// for the window; the main window's when the table does not name the window.
int ExtendedHelpPanel(int windowId);

}  // namespace kvd
