// The time-out settings: after so many minutes without user input the
// connection is either cut or held. Kept in section TIMEOUT of the settings
// file, read at start-up and after the dialog.
//
// The poll's part: NoteUserInput when the connection comes up and whenever the
// user sends something to the line, and TimeoutStep on every poll while
// connected; a due action
// (TIMEOUT_DISCONNECT: hang up; TIMEOUT_HOLD: send something that keeps the
// service from ending the session, such as a page repeat) is reported once
// and the waiting starts over.
#pragma once

#include <cstdint>

namespace kvd {

struct TimeoutSettingsRecord {
    uint16_t minutes = 6;
    int disconnect = 0;
    int hold = 0;
    int on = 0;
    uint32_t milliseconds = 6 * 60000;
};

enum TimeoutAction : int { TIMEOUT_NONE = 0, TIMEOUT_DISCONNECT = 1, TIMEOUT_HOLD = 2 };

TimeoutSettingsRecord& TimeoutSettings();

// Minutes as the settings file may hold them: 0 or 100 and more are unusable.
int UsableTimeoutMinutes(int minutes, int replacement);

void ReadTimeoutSettings();
void WriteTimeoutSettings();

void NoteUserInput();
TimeoutAction TimeoutStep();

}  // namespace kvd
