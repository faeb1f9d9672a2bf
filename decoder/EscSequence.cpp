// ESC sequences: C1 set selection, full-screen and full-row attributes,
// designations, locking shifts and the hand-over to ANSI control sequences.
#include "decoder/AnsiMode.h"
#include "decoder/Attributes.h"
#include "decoder/CeptParser.h"
#include "decoder/CharacterSets.h"
#include "decoder/ControlCodes.h"
#include "decoder/DecoderScreen.h"
#include "decoder/DecoderWork.h"

namespace kvd {

void ReadEscX(uint8_t) { Next(RP_ESC_Y); }

void ReadEscY(uint8_t y)
{
    const uint8_t x = Screen().history[0];
    if (x == '[') {
        AnsiSequenceBegin();
        ReadAnsi(y);
        return;
    }
    CursorOff(false);
    if (x == 0x22) {
        SelectC1(y);
        Next(RP_MAIN);
    } else if (x == 0x23) {
        Next(y == 0x20 || y == 0x21 ? RP_ESC_FULL_ATTRIBUTE : RP_MAIN);
    } else if (x >= 0x28 && x <= 0x2B) {
        if (y == 0x20) {
            Next(RP_ESC_DRCS_DESIGNATION);
            return;
        }
        Designate(x - 0x28, y);
        Next(RP_MAIN);
    } else if (IsLockingShift(x)) {
        LockingShift(x);
        Again(RP_MAIN);
    } else {
        ControlCode(x, x);
        Again(RP_MAIN);
    }
}

void ReadEscFullAttribute(uint8_t z)
{
    if (Screen().history[0] == 0x20)
        FullScreenAttribute(z);
    else
        FullRowAttribute(z, Screen().cursorRow);
    Next(RP_MAIN);
}

void ReadEscDrcsDesignation(uint8_t)
{
    Designate(Screen().history[1] - 0x28, 0x20);
    Next(RP_MAIN);
}

void ReadAnsi(uint8_t b)
{
    switch (AnsiSequenceByte(b)) {
    case ANSI_MORE: Next(RP_ANSI); break;
    case ANSI_DONE: Next(RP_MAIN); break;
    }
}

}  // namespace kvd
