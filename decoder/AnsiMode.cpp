#include "decoder/AnsiMode.h"

#include "decoder/Colours.h"
#include "decoder/DecoderScreen.h"
#include "decoder/DecoderSink.h"
#include "decoder/DecoderWork.h"
#include "decoder/PageFormat.h"

namespace kvd {

void AnsiPrintable(uint8_t b) { WriteChar(b, 0); }

void EnterAnsiMode()
{
    DecoderScreen& s = Screen();
    if (s.lastColumn != 79) DoFormDef(FORMAT_80X24);
    ClearScreen();
    SetFullScreenColour(0);
    // The whole page scrolls, as a terminal's screen does.
    s.scrollTop = 0;
    s.scrollBottom = s.lastRow;
    Work().ansiMode = true;
    s.parallelMode = 1;
    s.parForeground = 7;
    s.parBackground = s.fullScreenColour;
}

void LeaveAnsiMode()
{
    DecoderScreen& s = Screen();
    s.scrollTop = kNoScrollRow;
    s.scrollBottom = kNoScrollRow;
    DoFormDef(FORMAT_40X24);
    Work().ansiMode = false;
}

void StartConnectionPage(bool ansiTerminal)
{
    InitDecoder();
    DecoderScreen& s = Screen();
    if (ansiTerminal) {
        DoFormDef(FORMAT_80X24);
        Work().ansiMode = true;
        s.cursorRow = s.lastRow;
    } else {
        DoFormDef(FORMAT_40X24);
        s.cursorRow = 0;
    }
    Sink().paintBackground(0);
}

bool InAnsiMode() { return Work().ansiMode; }

}  // namespace kvd
