// The main program's life: start-up in fixed stages, the message loop and
// shutdown. Runs over whatever platform is installed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "decoder/render/FontTable.h"
#include "decoder/render/RastelLibrary.h"

namespace kvd {

// Exit codes of a failed start, one per stage that can fail.
enum StartupCode : int {
    START_OK = 0,
    START_FRAME = -1,
    START_SPEEDBAR = -2,
    START_COMBOBOX = -3,
    START_DECODER_WINDOW = -4,
    START_STATUS_WINDOW = -5,
    START_STATUS_FIELD_FIRST = -6,  // status fields 4 to 8: -6 to -10
    START_SPEEDBAR_BUTTON = -11,
    START_FONTS = -12,
    START_FONT_FACES = -13,
    START_FONT_TABLE = -14,
    START_CELL_BUFFER = -15,
    START_SURFACES = -16,
    START_BITMAP_BUFFER = -17,
    START_SETTINGS = -18,
    START_RASTEL = -19,
    START_RASTEL_ENTRIES = -20,
};

constexpr size_t kStartFileMax = 255;
constexpr int kDecoderPollTimer = 2805;
constexpr int kDecoderPollPeriodMs = 100;

// The main program's process-wide state.
struct AppMainState {
    std::string startFile;  // opened by extension once the program is up
    int loopMode = 0;       // QueueFlag
    std::unique_ptr<uint8_t[]> cellBuffer;
    std::unique_ptr<uint8_t[]> bitmapBuffer;
    RastelLibrary rastel;
    LoadedFonts fonts;
    std::unique_ptr<FontTable> fontTable;
    int welcomeDialog = 0;
    bool frameCreated = false;
    bool surfacesCreated = false;
    bool helpCreated = false;
    bool timerStarted = false;
    // Another kvd holds the program directory: it writes the accesses and
    // settings back at its end, so this run leaves them to it.
    bool sharedProgramDir = false;
};

AppMainState& App();

// The whole run: start-up, loop, shutdown. Returns the process exit code.
int KvdMain(int argc, char** argv);

// The parts of KvdMain, for tests that look between them.
int RunStartup(int argc, char** argv);
void RunShutdown();

// The poll step of the message loop and of timer 2805.
void PollLine();

// The fonts of the device cells, loaded when a display first needs them; false when the program
// directory lacks them (the page is then drawn at the window's pels and the display scales it).
bool LoadDeviceFonts();

}  // namespace kvd
