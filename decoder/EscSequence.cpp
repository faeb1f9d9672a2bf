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

namespace {

// ESC 0x23 0x20 z for the screen, ESC 0x23 0x21 z for the cursor's row.
void FullAttribute(Decoder& d, uint8_t y, uint8_t z)
{
    Next(d, RP_MAIN);
    if (y == 0x20)
        FullScreenAttribute(d, z);
    else
        FullRowAttribute(d, z, d.screen.cursorRow);
}

}  // namespace

// Reads an escape sequence one byte per call, with Next naming the reader for the following byte
// and Again handing the current byte to another reader. Bytes already passed come back from
// d.screen.history, newest first, which is why ReadEscX ignores its argument and ReadEscY finds it
// at history[0].
void ReadEscX(Decoder& d, uint8_t) { Next(d, RP_ESC_Y); }

void ReadEscY(Decoder& d, uint8_t y) { EscSequence(d, HistoryByte(d, 0), y); }

void EscSequence(Decoder& d, uint8_t x, uint8_t y)
{
    if (x == '[') {
        AnsiSequenceBegin(d);
        ReadAnsi(d, y);
        return;
    }
    CursorOff(d, false);
    // The sequence's reading point is set before what it does, which then ends it. A locking
    // shift, the most usual, gives y back to be read afresh.
    if (IsLockingShift(x)) {
        Again(d, RP_MAIN);
        LockingShift(d, x);
    } else if (x == 0x22) {
        SelectC1(d, y);
        Next(d, RP_MAIN);
    } else if (x == 0x23) {
        if (y != 0x20 && y != 0x21)
            Next(d, RP_MAIN);
        else if (const uint8_t* z = TakeWhole(d, 1))
            FullAttribute(d, y, *z);
        else
            Next(d, RP_ESC_FULL_ATTRIBUTE);
    } else if (x >= 0x28 && x <= 0x2B) {
        // The DRCS are designated by ESC x 0x20 F; F itself says nothing more.
        if (y == 0x20 && !TakeWhole(d, 1)) {
            Next(d, RP_ESC_DRCS_DESIGNATION);
            return;
        }
        Next(d, RP_MAIN);
        Designate(d, x - 0x28, y);
    } else {
        ControlCode(d, x, x);
        Again(d, RP_MAIN);
    }
}

void ReadEscFullAttribute(Decoder& d, uint8_t z) { FullAttribute(d, HistoryByte(d, 0), z); }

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
