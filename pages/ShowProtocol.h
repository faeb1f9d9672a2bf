// Asking the main window to play a protocol once the current work is done.
#pragma once

#include <cstdint>
#include <string>

#include "common/platform/Platform.h"

namespace kvd {

// The main window's private play request.
constexpr uint32_t WM_PLAY_PROTOCOL = WM_USER + 257;

// Takes the name as the protocol file name and posts the play request, so
// that the command, macro step or REXX function asking for it finishes first.
void ShowProtocol(const std::string& fileName);

// The play request: ends whatever the recorder does, then plays the protocol
// file name; returns the result of Play.
int PlayRequestedProtocol();

}  // namespace kvd
