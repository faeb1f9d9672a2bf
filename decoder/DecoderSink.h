// What the interpreter tells the world besides the page model, in parts that
// one owner each installs whole: the drawing requests (the renderer), the line
// (the shell's line wiring), the page layout (the main window), the FIF
// receiver's page end (the downloads) and the decoder window events. Until its
// owner installs a part, every entry of it does nothing and the line is closed.
// The events alone start out posted to the decoder window through the
// platform; a decoder that no window hears of has a QuietSink().
#pragma once

#include <cstddef>
#include <cstdint>

namespace kvd {

struct DecoderDrawing {
    void (*drawDamage)() = [] {};  // the cells of the damage report are due to be shown
    void (*drawScreen)() = [] {};  // the whole page is damage, with a new colour table and DCLUT
    void (*scrollBlit)(int top, int bottom, bool up) = [](int, int, bool) {};
    void (*paintBackground)(int colour) = [](int) {};
    void (*showCursor)() = [] {};
    void (*hideCursor)() = [] {};
    void (*colourTableChanged)() = [] {};
    void (*dclutChanged)() = [] {};
};

struct DecoderLine {
    void (*write)(const uint8_t* data, size_t count) = [](const uint8_t*, size_t) {};
    bool (*isOpen)() = [] { return false; };
};

struct DecoderLayout {
    void (*relayout)(int columns) = [](int) {};  // the main window lays the page out for 40 or 80 columns
};

struct DecoderFif {
    void (*pageEnd)() = [] {};
    bool (*downloading)() = [] { return false; };  // the download mode is FIF
};

// Posts a decoder window event (decoder/DecoderEvents.h) to the decoder window.
void PostToDecoderWindow(int code, intptr_t param);

struct DecoderEventPost {
    void (*post)(int code, intptr_t param) = PostToDecoderWindow;
};

struct DecoderSink {
    DecoderDrawing drawing;
    DecoderLine line;
    DecoderLayout layout;
    DecoderFif fif;
    DecoderEventPost events;
};

// A sink whose events go nowhere, for a decoder no window hears of.
inline DecoderSink QuietSink()
{
    return {.events = {.post = [](int, intptr_t) {}}};
}

// The sink of the decoder in use; never has an empty entry.
const DecoderSink& Sink();

// Each owner installs its part of the sink of the decoder in use.
void SetDecoderDrawing(const DecoderDrawing& drawing);
void SetDecoderLine(const DecoderLine& line);
void SetDecoderLayout(const DecoderLayout& layout);
void SetDecoderFif(const DecoderFif& fif);
// Every part as at start.
void ResetDecoderSink();

}  // namespace kvd
