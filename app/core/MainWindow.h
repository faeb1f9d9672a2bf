// The main window: the client of the main frame, which lays out the page,
// the status window and the speedbar, and takes commands and keys.
#pragma once

#include "app/core/MainLayout.h"
#include "common/platform/Platform.h"
#include "resources/CommandIds.h"

namespace kvd {

// The speedbar buttons' command ids, in their order on the bar.
constexpr int kSpeedbarCommands[8] = {CMD_DIAL,      CMD_HANG_UP,         CMD_PRINT,         CMD_LOAD_PAGE,
                                      CMD_SAVE_PAGE, CMD_RECORD_PROTOCOL, CMD_SHOW_PROTOCOL, CMD_RECORD_MACRO};

intptr_t MainFrameProc(const Message& m);
intptr_t MainClientProc(const Message& m);

// The layout of the last size message.
const MainLayout& MainWindowLayout();
CellMetrics MainWindowCell();
LayoutRect MainClientRect();

// Lays the children out again for the current client size.
void RelayoutMainWindow();

// What the display configuration asks of the main window.
void InstallDisplayHooks();

// The combobox's own height, measured once it exists; the layout centres it
// in the speedbar by it.
void MeasureComboBox();

// The colour around the page, 0xRRGGBB.
void SetPageSurroundColour(uint32_t rgb);

// A speedbar button's right-click shortcut; 0 for none.
int SpeedbarShortcut(int buttonCommand);

}  // namespace kvd
