#include "decoder/AnsiMode.h"

#include "decoder/DecoderScreen.h"
#include "decoder/DecoderWork.h"
#include "decoder/PageFormat.h"

namespace kvd {

void AnsiSequenceBegin() {}

AnsiStep AnsiSequenceByte(uint8_t b) { return b >= 0x40 && b <= 0x7E ? ANSI_DONE : ANSI_MORE; }

void AnsiPrintable(uint8_t b) { WriteChar(b, 0); }

bool AnsiTranslate(uint8_t, CharChoice&) { return false; }

void LeaveAnsiMode()
{
    DecoderScreen& s = Screen();
    s.scrollTop = NO_SCROLL_ROW;
    s.scrollBottom = NO_SCROLL_ROW;
    DoFormDef(FORMAT_40X24);
    Work().ansiMode = false;
}

}  // namespace kvd
