// Keys of the main window become the codes of the service's keyboard.
#pragma once

#include "line/KeyEvent.h"

namespace kvd {

// Sends the key's code, or nothing (Ctrl keys, releases, Esc while hanging up
// or when the dial is not to be abandoned).
void KeyToCode(const KeyEvent& key);

// Esc while dialing: asks whether the dial is to be abandoned; true when it is
// (the hang-up command has been posted).
bool AskAbandonDial();

}  // namespace kvd
