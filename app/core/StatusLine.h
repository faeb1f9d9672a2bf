// The five status fields at the bottom of the main window and the status line
// (field 6), which shows either the help text of the menu item under the
// pointer or the last status message.
#pragma once

#include <string>

#include "common/platform/Platform.h"

namespace kvd {

constexpr int kStatusFieldTimer = 1;
constexpr int kStatusFieldTimerPeriodMs = 1200;
constexpr int kStatusLineWidth = 127;

struct StatusLineState {
    std::string menuHelp = std::string(kStatusLineWidth, ' ');
    std::string message = std::string(kStatusLineWidth, ' ');
    bool showingMenuHelp = false;
};

StatusLineState& StatusLine();

void ShowMenuHelp(int itemId);
void ShowStatusMessage(int messageId);
// A message of its own that stays until the next one, like those of the table.
void ShowStatusMessageText(const std::string& text);
// A passing text, as menu help is: a closing menu brings the message back.
void ShowStatusText(const std::string& text);
void RestoreStatusLine();

// The text a status field (window id 4 to 8) shows now.
std::string StatusFieldText(int fieldId);

// The procedure of every status field; the field is known by its target.
intptr_t StatusFieldProc(const Message& m);
// The procedure of the status window and of the speedbar: engraved frames.
intptr_t StatusWindowProc(const Message& m);
intptr_t SpeedbarProc(const Message& m);

// Timer 1 of field 7: brings the fields' texts up to date.
void StatusFieldTick();

// The main window's cell height, which places the fields' text.
void SetStatusCellHeight(int h);

}  // namespace kvd
