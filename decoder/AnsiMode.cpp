/*
 * Switches the decoder between the 80-column ANSI page and the 40-column CEPT page, and sets up
 * the page a connection starts on. The flag in d.work records the mode, while the scrolling area
 * and the parallel attributes live in d.screen.
 */
#include "decoder/AnsiMode.h"

#include "decoder/Colours.h"
#include "decoder/Decoder.h"
#include "decoder/DecoderScreen.h"
#include "decoder/DecoderSink.h"
#include "decoder/DecoderWork.h"
#include "decoder/PageDamage.h"
#include "decoder/PageFormat.h"

namespace kvd {

void AnsiPrintable(Decoder& d, uint8_t b) { WriteChar(d, b, 0); }

void EnterAnsiMode(Decoder& d)
{
    DecoderScreen& s = d.screen;
    // Erasing the whole display also comes here, so a page already 80 columns wide keeps its
    // format.
    if (s.lastColumn != 79) DoFormDef(d, FORMAT_80X24);
    ClearScreen(d);
    SetFullScreenColour(d, 0);
    // The whole page scrolls, as a terminal's screen does.
    s.scrollTop = 0;
    s.scrollBottom = s.lastRow;
    d.work.ansiMode = true;
    s.parallelMode = 1;
    s.parForeground = 7;
    // Read after SetFullScreenColour, so that new characters get the page's new background.
    s.parBackground = s.fullScreenColour;
}

void LeaveAnsiMode(Decoder& d)
{
    DecoderScreen& s = d.screen;
    s.scrollTop = kNoScrollRow;
    s.scrollBottom = kNoScrollRow;
    DoFormDef(d, FORMAT_40X24);
    d.work.ansiMode = false;
}

void StartConnectionPage(Decoder& d, bool ansiTerminal)
{
    InitDecoder(d);
    DecoderScreen& s = d.screen;
    if (ansiTerminal) {
        DoFormDef(d, FORMAT_80X24);
        d.work.ansiMode = true;
        // Must follow DoFormDef, as the last row belongs to the format.
        s.cursorRow = s.lastRow;
    } else {
        DoFormDef(d, FORMAT_40X24);
        s.cursorRow = 0;
    }
    RepaintBackground(d, 0);
}

bool InAnsiMode(Decoder& d) { return d.work.ansiMode; }

bool InAnsiMode() { return InAnsiMode(ActiveDecoder()); }

}  // namespace kvd
