// A CSI sequence outside ANSI mode, with its P and F read. The colour table selection, the most
// usual, is taken where the sequence was read; the others go out of line.
#pragma once

#include <cstdint>

#include "decoder/Decoder.h"
#include "decoder/DecoderScreen.h"

namespace kvd {

// Every CSI sequence but a colour table selection.
void OtherCsiSequence(Decoder& d, uint8_t p, uint8_t f);

// CSI 0x30 to 0x33 0x40 changes the colour table number and nothing else.
inline void CsiSequence(Decoder& d, uint8_t p, uint8_t f)
{
    if (f == 0x40 && uint8_t(p - 0x30) <= 3) {
        d.screen.colourTableNumber = uint16_t(p - 0x30);
        Next(d, RP_MAIN);
        return;
    }
    OtherCsiSequence(d, p, f);
}

}  // namespace kvd
