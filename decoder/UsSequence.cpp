// US sequences: addressing, the terminal facility request, and the hand-over
// to the DRCS, colour, format and reset units.
#include "decoder/CeptParser.h"
#include "decoder/Colours.h"
#include "decoder/CursorMovement.h"
#include "decoder/DecoderScreen.h"
#include "decoder/DecoderSink.h"
#include "decoder/DecoderWork.h"
#include "decoder/Drcs.h"
#include "decoder/PageFormat.h"

namespace kvd {

namespace {

constexpr uint8_t kFacilityAnswer[] = {0x01, 0x1F, 0x20, 0x60, 0x7F, 0x42, 0x40};

void FacilityRequest(uint8_t y)
{
    if (y != 0x40) {
        SkipToUs();
        return;
    }
    if (Sink().lineOpen()) Sink().writeLine(kFacilityAnswer, sizeof kFacilityAnswer);
    Next(RP_MAIN);
}

bool IsAddressByte(uint8_t b) { return b >= 0x40 && b <= 0x7E; }

}  // namespace

void ReadUsX(uint8_t) { Next(RP_US_Y); }

void ReadUsY(uint8_t y)
{
    const uint8_t x = Screen().history[0];
    switch (x) {
    case 0x20: FacilityRequest(y); return;
    case 0x23:
        CursorOff(false);
        DrcsUnit(y);
        return;
    case 0x26:
        CursorOff(false);
        ColourUnit(y);
        return;
    case 0x2D:
        CursorOff(false);
        FormatUnit(y);
        return;
    case 0x2F:
        CursorOff(false);
        ResetUnit(y);
        return;
    case 0x40: Next(RP_ADDRESS_Z); return;
    default: break;
    }
    if (x >= 0x41 && x <= 0x7E && IsAddressByte(y)) {
        AddressCursor((x & 0x3F) - 1, (y & 0x3F) - 1);
        Next(RP_MAIN);
        return;
    }
    SkipToUs();
}

void ReadAddressZ(uint8_t) { Next(RP_ADDRESS_W); }

void ReadAddressW(uint8_t w)
{
    const uint8_t* h = Screen().history;
    AddressCursor((h[1] & 0x3F) - 1, (h[0] & 0x3F) * 64 + (w & 0x3F) - 1);
    Next(RP_MAIN);
}

}  // namespace kvd
