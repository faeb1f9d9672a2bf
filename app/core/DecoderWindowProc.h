// The decoder window: it shows the page, blinks the cursor, polls the line in
// loop mode 0 and handles the events the rest of the system posts to it.
#pragma once

#include <cstdint>

#include "common/platform/Platform.h"

namespace kvd {

constexpr int kLogoBitmap = 210;
constexpr int kLogoWidth = 480;
constexpr int kLogoHeight = 240;

struct DecoderWindowState {
    bool logo = true;  // the start-up logo is painted over the page
    int16_t blinkCounter = 4;
    bool cursorImageShown = false;
    uint32_t pageEnds = 0;  // page ends since the connection was made
    int width = 480, height = 250;
    bool pageShown = false;  // a page has been painted (told once to the trace)
};

DecoderWindowState& DecoderWindow();

// The commands switch the start-up logo off for good.
void LogoOff();

intptr_t DecoderWindowProc(const Message& m);

// Where the logo goes when the decoder window is too small for it: the
// main client's centre, if that leaves room; false for nowhere.
bool LogoInClient(int clientW, int clientH, int& x, int& y);

}  // namespace kvd
