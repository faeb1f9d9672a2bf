// Serial and parallel attributes, full-screen and full-row attributes, flash
// and hold mosaic.
#pragma once

#include <cstdint>

#include "decoder/CharacterSets.h"
#include "decoder/Decoder.h"

namespace kvd {

// A C1 or colour code in serial mode; returns whether the look-ahead (an APB)
// was used up, in which case the cursor stays.
bool SerialC1(Decoder& d, uint8_t code, uint8_t lookAhead);

// A parallel code other than a colour.
void ParallelNonColour(Decoder& d, uint8_t code);

// The entry of the colour table in use that a colour code names.
inline int ColourOfCode(const Decoder& d, uint8_t code) { return d.screen.colourTableNumber * 8 + (code & 7); }

// A C1 or colour code in parallel mode. The colours (0x80 to 0x87 and 0x90 to 0x97), the most
// usual codes, only set the colour in force, and take no call.
inline void ParallelC1(Decoder& d, uint8_t code)
{
    DecoderScreen& s = d.screen;
    if ((code & 0xE8) == 0x80)
        (code & 0x10 ? s.parBackground : s.parForeground) = uint16_t(ColourOfCode(d, code));
    else
        ParallelNonColour(d, code);
}

void FullScreenAttribute(Decoder& d, uint8_t z);
void FullRowAttribute(Decoder& d, uint8_t z, int row);

enum CsiResult : int { CSI_NONE, CSI_DONE, CSI_DONE_AGAIN };
// A two-byte CSI attribute sequence; CSI_DONE_AGAIN: F is to be read afresh.
CsiResult CsiAttribute(Decoder& d, uint8_t p, uint8_t f);

// ESC 0x22 Y: serial (0x40) or parallel (0x41) attributes.
void SelectC1(Decoder& d, uint8_t y);

// Keeps the flash, implicit scrolling, mode and flash template for the switch back to parallel mode.
inline void SaveContext(Decoder& d)
{
    DecoderScreen& s = d.screen;
    s.savedContext[CTX_FLASH] = uint8_t(s.parFlash);
    s.savedContext[CTX_IMPLICIT_SCROLL_OFF] = uint8_t(s.implicitScrollOff);
    s.savedContext[CTX_PARALLEL] = uint8_t(s.parallelMode);
    s.savedContext[CTX_TEMPLATE] = uint8_t(s.flashTemplate & 0xFF);
}

// Flash, size, underline, inverted polarity, conceal and box off.
inline void ClearParallelAttributes(Decoder& d)
{
    DecoderScreen& s = d.screen;
    s.parFlash = 0;
    s.parSize = 0;
    s.parUnderline = 0;
    s.parInverted = 0;
    s.parConceal = 0;
    s.parBox = 0;
}

// Serial size code from a column to the end of a row.
void SerialSize(Decoder& d, int row, int fromColumn, int size);

}  // namespace kvd
