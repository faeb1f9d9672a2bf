// The macro recorder: while it records, the user's actions are appended as
// tokens to a buffer of 64 KB, which is written to the macro file when the
// recording stops.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kvd {

struct MacroRecorder {
    std::string fileName;
    uint8_t* buffer = nullptr;  // kMacroFileMax bytes from CreateMacroObjects on
    size_t length = 0;
};

MacroRecorder& TheMacroRecorder();

// The recorder's and the player's buffers, for the whole run; false when they
// cannot be had.
bool CreateMacroObjects();
void DestroyMacroObjects();

// 1 when recording starts; 0 when a macro is being recorded or played.
int StartMacroRecord(const std::string& fileName);
// Writes the recording with its end token; 1 when written (or when nothing
// was recorded), 0 when not recording or the file could not be written.
int StopMacroRecord();
// The program ends: a running recording is saved.
void StopMacroRecordAtExit();

// One append operation for each recorded action; each does nothing and
// returns 0 unless a macro is being recorded.
int MacroRecordDial(const std::string& accessName);  // tokens 3 and 14; a dial is then in progress
int MacroRecordHangup();
int MacroRecordCode(int code);                                   // not while a dial is in progress
int MacroRecordPageEnd();                                        // not while a dial is in progress
int MacroRecordFile(uint8_t type, const std::string& fileName);  // tokens 9, 10, 11, 17, 21, 22
int MacroRecordPrint(uint8_t type, uint8_t option);              // tokens 7 and 8
int MacroRecordClip(uint8_t type, int column, int row);          // tokens 18, 19 and 20
int MacroRecordCopy();
int MacroRecordProtocolAdvance();

}  // namespace kvd
