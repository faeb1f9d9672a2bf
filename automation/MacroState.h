// What the macro recorder and player share: the one macro state of the
// program, the dial-in-progress and wait-for-page flags, and what the two ask
// of the shell.
#pragma once

#include <cstdint>
#include <string>

namespace kvd {

enum MacroState : int16_t { MACRO_IDLE = 0, MACRO_PLAYING = 1, MACRO_RECORDING = 2 };

struct MacroFlags {
    int16_t state = MACRO_IDLE;
    // A dial was recorded or played and its login has not ended: its codes and
    // pages are not recorded, and the player does not step.
    int16_t dialInProgress = 0;
    int16_t waitForPage = 0;  // the player waits for the next page end
};

MacroFlags& Macro();

// The shell's parts the recorder and player reach. Entries the shell does not
// name do nothing (a print token then prints nothing).
struct MacroHooks {
    void (*statusMessage)(int messageId) = [](int) {};  // a text of the status line
    void (*statusEvent)(int event) = [](int) {};        // application status events 6 and 7
    void (*messageBox)(int messageId) = [](int) {};     // a warning with the alarm beep
    void (*loadPicture)(const std::string& fileName) = [](const std::string&) {};
    void (*printGraphic)(uint8_t option) = [](uint8_t) {};
    void (*printText)(uint8_t option) = [](uint8_t) {};
};

const MacroHooks& MacroShell();
void SetMacroHooks(const MacroHooks& hooks);

}  // namespace kvd

namespace kvd {

// The hooks called where they are installed.
void MacroShowStatus(int messageId);
void MacroStatusEvent(int event);
void MacroWarn(int messageId);

// Status events of the macro menu items and the status-line messages.
constexpr int kMacroEventRecording = 5;
constexpr int kMacroEventPlaying = 6;
constexpr int kMacroEventIdle = 7;

}  // namespace kvd
