// CSI sequences outside ANSI mode: attribute pairs, scroll and protection
// pairs, and the scrolling area definition.
#include "decoder/Attributes.h"
#include "decoder/DecoderScreen.h"
#include "decoder/DecoderWork.h"
#include "decoder/PageFormat.h"

namespace kvd {

namespace {

constexpr int kScrollDefinitionBytes = 5;

void ScrollDefinitionByte(uint8_t b)
{
    if (b >= 0x30 && b <= 0x3B) {
        Next(++Work().csiTaken == kScrollDefinitionBytes ? RP_ESC_X : RP_CSI_SCROLL);
    } else if (b == 'U' || b == 'V') {
        DefineScrollArea(b);
        Next(RP_MAIN);
    } else {
        Again(RP_MAIN);
    }
}

// Whether F already belongs to a scrolling area definition after this P.
bool FinalStartsDefinition(uint8_t p) { return p == '3' || !((p >= '0' && p <= '6') || p == 'B'); }

}  // namespace

void ReadCsiP(uint8_t) { Next(RP_CSI_F); }

void ReadCsiF(uint8_t f)
{
    const uint8_t p = Screen().history[0];
    switch (CsiAttribute(p, f)) {
    case CSI_DONE: Next(RP_MAIN); return;
    case CSI_DONE_AGAIN: Again(RP_MAIN); return;
    case CSI_NONE: break;
    }
    if (ScrollOrProtect(p, f)) {
        Next(RP_MAIN);
        return;
    }
    Work().csiTaken = 0;
    if (FinalStartsDefinition(p))
        ScrollDefinitionByte(f);
    else
        Next(RP_CSI_SCROLL);
}

void ReadCsiScroll(uint8_t b) { ScrollDefinitionByte(b); }

}  // namespace kvd
