// ESC sequences: C1 set selection, full-screen and full-row attributes,
// designations, locking shifts and the hand-over to ANSI control sequences.
#include "decoder/AnsiMode.h"
#include "decoder/Attributes.h"
#include "decoder/CeptParser.h"
#include "decoder/CharacterSets.h"
#include "decoder/ControlCodes.h"
#include "decoder/Decoder.h"
#include "decoder/DecoderScreen.h"
#include "decoder/DecoderWork.h"

namespace kvd {

void ReadEscX(Decoder& d, uint8_t) { Next(d, RP_ESC_Y); }

void ReadEscY(Decoder& d, uint8_t y)
{
    const uint8_t x = HistoryByte(d, 0);
    if (x == '[') {
        AnsiSequenceBegin(d);
        ReadAnsi(d, y);
        return;
    }
    CursorOff(d, false);
    if (x == 0x22) {
        SelectC1(d, y);
        Next(d, RP_MAIN);
    } else if (x == 0x23) {
        Next(d, y == 0x20 || y == 0x21 ? RP_ESC_FULL_ATTRIBUTE : RP_MAIN);
    } else if (x >= 0x28 && x <= 0x2B) {
        if (y == 0x20) {
            Next(d, RP_ESC_DRCS_DESIGNATION);
            return;
        }
        Designate(d, x - 0x28, y);
        Next(d, RP_MAIN);
    } else if (IsLockingShift(x)) {
        LockingShift(d, x);
        Again(d, RP_MAIN);
    } else {
        ControlCode(d, x, x);
        Again(d, RP_MAIN);
    }
}

void ReadEscFullAttribute(Decoder& d, uint8_t z)
{
    if (HistoryByte(d, 0) == 0x20)
        FullScreenAttribute(d, z);
    else
        FullRowAttribute(d, z, d.screen.cursorRow);
    Next(d, RP_MAIN);
}

void ReadEscDrcsDesignation(Decoder& d, uint8_t)
{
    Designate(d, HistoryByte(d, 1) - 0x28, 0x20);
    Next(d, RP_MAIN);
}

void ReadAnsi(Decoder& d, uint8_t b)
{
    switch (AnsiSequenceByte(d, b)) {
    case ANSI_MORE: Next(d, RP_ANSI); break;
    case ANSI_DONE: Next(d, RP_MAIN); break;
    }
}

}  // namespace kvd
