// What the interpreter tells the world besides the page model: bytes for the
// line, drawing requests for the renderer, the relayout of the main window and
// the FIF receiver's page end. The renderer, the shell's line wiring, the main
// window and the download receivers each fill in their own entries; until then
// every entry does nothing and the line is closed.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kvd {

struct DecoderSink {
    void (*writeLine)(const uint8_t* data, size_t count) = [](const uint8_t*, size_t) {};
    bool (*lineOpen)() = [] { return false; };
    void (*drawDamage)() = [] {};  // the cells of the damage report are due to be shown
    void (*drawScreen)() = [] {};  // the whole page is damage, with a new colour table and DCLUT
    void (*scrollBlit)(int top, int bottom, bool up) = [](int, int, bool) {};
    void (*paintBackground)(int colour) = [](int) {};
    void (*showCursor)() = [] {};
    void (*hideCursor)() = [] {};
    void (*colourTableChanged)() = [] {};
    void (*dclutChanged)() = [] {};
    void (*relayout)(int columns) = [](int) {};  // the main window lays the page out for 40 or 80 columns
    void (*fifPageEnd)() = [] {};
    bool (*fifDownload)() = [] { return false; };  // the download mode is FIF
};

// The sink of the decoder in use; never has an empty entry.
const DecoderSink& Sink();

// Installs a sink; entries not named do nothing.
void SetDecoderSink(const DecoderSink& sink);
void ResetDecoderSink();

}  // namespace kvd
