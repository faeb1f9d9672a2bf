// The macro player: a macro file is read whole into a 64 KB buffer and its
// tokens are performed one after the other; at a wait, dial or hang-up token
// playback waits until the decoder window resumes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kvd {

struct MacroPlayer {
    std::string fileName;
    std::string dialName;       // from the last access-name token
    uint8_t* buffer = nullptr;  // kMacroFileMax bytes
    size_t length = 0;          // bytes read from the file
    size_t readPosition = 0;
    std::string followUp;  // typed once playback ends at its end token
    bool followUpSet = false;
    int clipStartColumn = 0, clipStartRow = 0, clipDragColumn = 0, clipDragRow = 0;
    bool alreadyOnline = false;
};

MacroPlayer& TheMacroPlayer();

bool CreateMacroPlayer();
void DestroyMacroPlayer();

// 1 when playback has started; 0 when a macro is recorded or played, or the
// file cannot be read or is empty.
int PlayMacro(const std::string& fileName);
// Runs tokens up to the next wait; 0 when not playing or a dial is in progress.
int MacroStep();
void StopMacro();
void SetMacroFollowUp(const std::string& text);

// The decoder window's events that resume a waiting macro.
void MacroPageEnd();  // records the page end, or resumes a macro waiting for it
void MacroConnectionEnded();
void MacroLoginEnded();

}  // namespace kvd
