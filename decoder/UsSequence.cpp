// US sequences: addressing, the terminal facility request, and the hand-over
// to the DRCS, colour, format and reset units.
#include "decoder/CeptParser.h"
#include "decoder/Colours.h"
#include "decoder/CursorMovement.h"
#include "decoder/Decoder.h"
#include "decoder/DecoderScreen.h"
#include "decoder/DecoderSink.h"
#include "decoder/DecoderWork.h"
#include "decoder/Drcs.h"
#include "decoder/PageFormat.h"

namespace kvd {

namespace {

constexpr uint8_t kFacilityAnswer[] = {0x01, 0x1F, 0x20, 0x60, 0x7F, 0x42, 0x40};

// Only y 0x40 is answered, and only on an open line; with the line closed the request still ends
// in RP_MAIN.
void FacilityRequest(Decoder& d, uint8_t y)
{
    if (y != 0x40) {
        SkipToUs(d);
        return;
    }
    if (d.sink.line.isOpen()) d.sink.line.write(kFacilityAnswer, sizeof kFacilityAnswer);
    Next(d, RP_MAIN);
}

bool IsAddressByte(uint8_t b) { return b >= 0x40 && b <= 0x7E; }

// US 0x40 y z w: row y, column z * 64 + w.
void AddressFar(Decoder& d, uint8_t y, uint8_t z, uint8_t w)
{
    Next(d, RP_MAIN);
    AddressCursor(d, (y & 0x3F) - 1, (z & 0x3F) * 64 + (w & 0x3F) - 1);
}

// Out of line, so that addressing saves no registers.
[[gnu::noinline]] void OtherUsSequence(Decoder& d, uint8_t x, uint8_t y)
{
    switch (x) {
    case 0x20: FacilityRequest(d, y); return;
    case 0x23:
        CursorOff(d, false);
        DrcsUnit(d, y);
        return;
    case 0x26:
        CursorOff(d, false);
        ColourUnit(d, y);
        return;
    case 0x2D:
        CursorOff(d, false);
        FormatUnit(d, y);
        return;
    case 0x2F:
        CursorOff(d, false);
        ResetUnit(d, y);
        return;
    case 0x40:
        if (const uint8_t* zw = TakeWhole(d, 2))
            AddressFar(d, y, zw[0], zw[1]);
        else
            Next(d, RP_ADDRESS_Z);
        return;
    default: SkipToUs(d); return;
    }
}

}  // namespace

void ReadUsX(Decoder& d, uint8_t) { Next(d, RP_US_Y); }

void ReadUsY(Decoder& d, uint8_t y) { UsSequence(d, HistoryByte(d, 0), y); }

void UsSequence(Decoder& d, uint8_t x, uint8_t y)
{
    // Addressing, the most usual sequence, is looked at first. Moving the cursor is the last
    // thing it does, so that no register is saved around the move.
    if (x >= 0x41 && x <= 0x7E && IsAddressByte(y)) {
        Next(d, RP_MAIN);
        AddressCursor(d, (x & 0x3F) - 1, (y & 0x3F) - 1);
        return;
    }
    OtherUsSequence(d, x, y);
}

void ReadAddressZ(Decoder& d, uint8_t) { Next(d, RP_ADDRESS_W); }

void ReadAddressW(Decoder& d, uint8_t w) { AddressFar(d, HistoryByte(d, 1), HistoryByte(d, 0), w); }

}  // namespace kvd
