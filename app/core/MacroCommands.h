// The macro menu's commands and the wiring of the macro recorder and player
// into the shell.
#pragma once

namespace kvd {

void RecordMacroCommand();
void StopMacroRecordCommand();
void PlayMacroCommand();
void StopMacroCommand();
void DeleteMacroCommand();

// Start-up: the recorder's and player's buffers and their hooks; false when
// the buffers cannot be had.
bool InstallMacros();

}  // namespace kvd
