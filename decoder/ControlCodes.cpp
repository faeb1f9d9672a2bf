#include "decoder/ControlCodes.h"

#include "decoder/Attributes.h"
#include "decoder/CellSize.h"
#include "decoder/CharacterSets.h"
#include "decoder/CursorMovement.h"
#include "decoder/DecoderScreen.h"
#include "decoder/DecoderSink.h"
#include "decoder/DecoderWork.h"

namespace kvd {

namespace {

constexpr uint8_t APB = 0x08, APF = 0x09, APD = 0x0A, APU = 0x0B, CS = 0x0C, APR = 0x0D, SO = 0x0E,
                  SI = 0x0F, DC3 = 0x13, CAN = 0x18, SS2 = 0x19, IS4 = 0x1C, SS3 = 0x1D, APH = 0x1E;

// Codes that move the cursor or switch sets; every other control code is an
// attribute or colour code.
bool IsLayoutCode(uint8_t code)
{
    switch (code) {
    case 0x00: case APB: case APF: case APD: case APU: case CS: case APR: case SO: case SI:
    case DC3: case CAN: case SS2: case IS4: case SS3: case APH:
        return true;
    default:
        return false;
    }
}

void ClearScreenCode()
{
    if (!Screen().serviceBreak) ClearScreen();
}

void ActivePositionHome()
{
    DecoderScreen& s = Screen();
    if (s.serviceBreak) return;
    Sink().drawRow(s.cursorRow);
    RestoreMosaicGL();
    s.cursorRow = 0;
    s.cursorColumn = 0;
    SerialAttributesReset();
}

void LayoutCode(uint8_t code)
{
    const bool inBreak = Screen().serviceBreak != 0;
    switch (code) {
    case APB: CursorBack(); break;
    case APF: AdvanceColumn(); break;
    case APD: MoveDown(); break;
    case APU: MoveUp(); break;
    case CS: ClearScreenCode(); break;
    case APR: Screen().cursorColumn = 0; break;
    case SO:
    case SI:
        if (!inBreak) LockingShiftC0(code == SO ? 1 : 0);
        break;
    case CAN: ClearToEndOfRow(); break;
    case SS2:
    case SS3:
        if (!inBreak) SingleShift(code == SS2 ? 2 : 3);
        break;
    case APH: ActivePositionHome(); break;
    default: break;
    }
}

// In a service break the background codes act serially whatever the mode.
bool ActsSerially(uint8_t code)
{
    const DecoderScreen& s = Screen();
    return !s.parallelMode || (s.serviceBreak && (code == 0x9C || code == 0x9D));
}

}  // namespace

void ControlByte(uint8_t code)
{
    if (!IsLayoutCode(code) && !Screen().parallelMode) {
        Work().pendingControl = code;
        Next(RP_LOOK_AHEAD);
        return;
    }
    ControlCode(code, code);
}

bool ControlCode(uint8_t code, uint8_t lookAhead)
{
    if (IsLayoutCode(code)) {
        LayoutCode(code);
        return false;
    }
    if (ActsSerially(code)) return SerialC1(code, lookAhead);
    ParallelC1(code);
    return false;
}

void ReadLookAhead(uint8_t b)
{
    if (ControlCode(Work().pendingControl, b))
        Next(RP_MAIN);
    else
        Again(RP_MAIN);
}

void ClearToEndOfRow()
{
    DecoderScreen& s = Screen();
    const int row = s.cursorRow;
    if (CellProtected(s.cells[row][s.cursorColumn])) return;
    bool tallCleared = false;
    for (int column = s.cursorColumn; column <= s.lastColumn; ++column) {
        ScreenCell& cell = s.cells[row][column];
        if (CellCovered(cell)) continue;
        SetW1(cell, W1_CODE, 0x20);
        cell.w1 |= W1_DIRTY;
        SetMark(row, column, 0);
        const int size = CellSizeOf(cell);
        if (size != SIZE_NORMAL) {
            UncoverCells(row, column, size);
            tallCleared = tallCleared || HasDoubleHeight(size);
        }
    }
    Sink().drawRow(row);
    if (tallCleared) Sink().drawRow(row + 1);
}

}  // namespace kvd
