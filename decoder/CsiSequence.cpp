// CSI sequences outside ANSI mode: attribute pairs, scroll and protection
// pairs, and the scrolling area definition.
#include "decoder/CsiSequence.h"

#include "decoder/Attributes.h"
#include "decoder/Decoder.h"
#include "decoder/DecoderScreen.h"
#include "decoder/DecoderWork.h"
#include "decoder/PageFormat.h"

namespace kvd {

namespace {

constexpr int kScrollDefinitionBytes = 5;

void ScrollDefinitionByte(Decoder& d, uint8_t b)
{
    if (b >= 0x30 && b <= 0x3B) {
        Next(d, ++d.work.csiTaken == kScrollDefinitionBytes ? RP_ESC_X : RP_CSI_SCROLL);
    } else if (b == 'U' || b == 'V') {
        DefineScrollArea(d, b);
        Next(d, RP_MAIN);
    } else {
        Again(d, RP_MAIN);
    }
}

// Whether F already belongs to a scrolling area definition after this P.
bool FinalStartsDefinition(uint8_t p) { return p == '3' || !((p >= '0' && p <= '6') || p == 'B'); }

}  // namespace

void OtherCsiSequence(Decoder& d, uint8_t p, uint8_t f)
{
    // Protection, the next most usual, first: no attribute shares a P and F with it.
    if (ScrollOrProtect(d, p, f)) {
        Next(d, RP_MAIN);
        return;
    }
    switch (CsiAttribute(d, p, f)) {
    case CSI_DONE: Next(d, RP_MAIN); return;
    case CSI_DONE_AGAIN: Again(d, RP_MAIN); return;
    case CSI_NONE: break;
    }
    d.work.csiTaken = 0;
    if (FinalStartsDefinition(p))
        ScrollDefinitionByte(d, f);
    else
        Next(d, RP_CSI_SCROLL);
}

void ReadCsiP(Decoder& d, uint8_t) { Next(d, RP_CSI_F); }

void ReadCsiF(Decoder& d, uint8_t f) { CsiSequence(d, HistoryByte(d, 0), f); }

void ReadCsiScroll(Decoder& d, uint8_t b) { ScrollDefinitionByte(d, b); }

}  // namespace kvd
