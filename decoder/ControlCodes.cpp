#include "decoder/ControlCodes.h"

#include <array>

#include "decoder/Attributes.h"
#include "decoder/CellSize.h"
#include "decoder/CellSweep.h"
#include "decoder/CeptCodes.h"
#include "decoder/CharacterSets.h"
#include "decoder/CursorMovement.h"
#include "decoder/Decoder.h"
#include "decoder/DecoderScreen.h"
#include "decoder/DecoderSink.h"
#include "decoder/DecoderWork.h"
#include "decoder/PageDamage.h"
#include "decoder/RowSummaries.h"

namespace kvd {

namespace {

using namespace cept;

void ClearScreenCode(Decoder& d)
{
    if (!d.screen.serviceBreak) ClearScreen(d);
}

void ActivePositionHome(Decoder& d)
{
    DecoderScreen& s = d.screen;
    if (s.serviceBreak) return;
    DamageRow(d, s.cursorRow);
    RestoreMosaicGL(d);
    s.cursorRow = 0;
    s.cursorColumn = 0;
    SerialAttributesReset(d);
}

void ActivePositionReturn(Decoder& d) { d.screen.cursorColumn = 0; }

template <int kSet>
void LockingShiftCode(Decoder& d)
{
    if (!d.screen.serviceBreak) LockingShiftC0(d, kSet);
}

template <int kSet>
void SingleShiftCode(Decoder& d)
{
    if (!d.screen.serviceBreak) SingleShift(d, kSet);
}

void NoAction(Decoder&) {}

using LayoutAction = void (*)(Decoder&);

// What each code that moves the cursor or switches sets does; every other control code (none
// here) is an attribute or colour code.
constexpr std::array<LayoutAction, 256> kLayoutActions = [] {
    std::array<LayoutAction, 256> actions{};
    actions[NUL] = NoAction;
    actions[APB] = CursorBack;
    actions[APF] = AdvanceColumn;
    actions[APD] = MoveDown;
    actions[APU] = MoveUp;
    actions[CS] = ClearScreenCode;
    actions[APR] = ActivePositionReturn;
    actions[SO] = LockingShiftCode<1>;
    actions[SI] = LockingShiftCode<0>;
    actions[INI] = NoAction;
    actions[CAN] = ClearToEndOfRow;
    actions[SS2] = SingleShiftCode<2>;
    actions[TER] = NoAction;
    actions[SS3] = SingleShiftCode<3>;
    actions[APH] = ActivePositionHome;
    return actions;
}();

// In a service break the background codes act serially whatever the mode.
bool ActsSerially(Decoder& d, uint8_t code)
{
    const DecoderScreen& s = d.screen;
    return !s.parallelMode || (s.serviceBreak && (code == BBD || code == NBD));
}

[[gnu::always_inline]] inline bool AttributeCode(Decoder& d, uint8_t code, uint8_t lookAhead)
{
    if (ActsSerially(d, code)) return SerialC1(d, code, lookAhead);
    ParallelC1(d, code);
    return false;
}

}  // namespace

void ControlByte(Decoder& d, uint8_t code)
{
    if (const LayoutAction layout = kLayoutActions[code]) {
        layout(d);
    } else if (!d.screen.parallelMode) {
        // A serial attribute looks at the byte after it; one that lies in the chunk is looked at
        // here, without a round through the reading loop, and taken only if the attribute uses it.
        DecoderWork& w = d.work;
        if (w.input == w.end) {
            w.pendingControl = code;
            Next(d, RP_LOOK_AHEAD);
        } else if (AttributeCode(d, code, *w.input)) {
            ++w.input;
        }
    } else {
        AttributeCode(d, code, code);
    }
}

bool ControlCode(Decoder& d, uint8_t code, uint8_t lookAhead)
{
    if (const LayoutAction layout = kLayoutActions[code]) {
        layout(d);
        return false;
    }
    return AttributeCode(d, code, lookAhead);
}

// Only a serial attribute at the end of a chunk waits for the byte after it.
void ReadLookAhead(Decoder& d, uint8_t b)
{
    if (AttributeCode(d, d.work.pendingControl, b))
        Next(d, RP_MAIN);
    else
        Again(d, RP_MAIN);
}

namespace {

// What a cleared cell shows: a space in the set a space would be written in now, with the
// colours in force at the cursor. Pages paint rows with "space, back, CAN"; in parallel mode a
// colour the page has not chosen since the cursor was last placed leaves the cell's own, so a
// row painted first and cleared again later keeps its paint.
struct ClearedLook {
    uint32_t foreground, background, set;
};

constexpr uint32_t kKeepColour = kColourDefault;

ClearedLook LookAtCursor(Decoder& d)
{
    const DecoderScreen& s = d.screen;
    const uint32_t set = uint32_t(ChooseChar(d, 0x20).set);
    if (s.parallelMode) return {s.parForeground, s.parBackground, set};
    const ScreenCell& cell = s.cells[s.cursorRow][s.cursorColumn];
    return {uint32_t(CellForeground(cell)), uint32_t(CellBackground(cell)), set};
}

// What clearing makes of a cell's first word: the bits it keeps and those it takes.
struct ClearedWord {
    uint32_t keep, set;
};

ClearedWord ClearedW1(const ClearedLook& look)
{
    ClearedWord w{~(kW1Code | kW1Mark | kW1Set), WithField(WithField(0, kW1Code, 0x20), kW1Set, look.set)};
    if (look.foreground != kKeepColour) {
        w.keep &= ~kW1Foreground;
        w.set |= WithField(0, kW1Foreground, look.foreground);
    }
    if (look.background != kKeepColour) {
        w.keep &= ~kW1Background;
        w.set |= WithField(0, kW1Background, look.background);
    }
    return w;
}

// Clears the cells from first on, one after the other: an enlarged cell gives up what it covered
// first, and covered cells are passed over. Returns whether a tall character was cleared.
bool ClearInTurn(Decoder& d, int row, int first, const ClearedWord& w1)
{
    DecoderScreen& s = d.screen;
    bool tallCleared = false;
    for (int column = first; column <= s.lastColumn; ++column) {
        ScreenCell& cell = s.cells[row][column];
        if (CellCovered(cell)) continue;
        const int size = CellSizeOf(cell);
        if (size != SIZE_NORMAL) {
            SetCellSize(d, row, column, SIZE_NORMAL);
            tallCleared = tallCleared || HasDoubleHeight(size);
        }
        cell.w1 = (cell.w1 & w1.keep) | w1.set;
        cell.w2 &= ~kW2Concealed;
        s.marks[row][column] = 0;
        MarkDirty(d, row, column);
    }
    return tallCleared;
}

// The same for a row in which no cell covers or is covered: all are cleared in one sweep.
void ClearInOneSweep(Decoder& d, int row, int first, const ClearedWord& w1)
{
    DecoderScreen& s = d.screen;
    const int count = s.lastColumn + 1 - first;
    if (count <= 0) return;
    ChangeCellsClearingMarks(&s.cells[row][first], &s.marks[row][first], count,
                             {CellWords(w1.keep, ~kW2Concealed), CellWords(w1.set, 0)});
    MarkDirtyColumns(d, row, first, size_t(count));
}

}  // namespace

void ClearToEndOfRow(Decoder& d)
{
    DecoderScreen& s = d.screen;
    const int row = s.cursorRow, first = s.cursorColumn;
    if (CellProtected(s.cells[row][first])) return;
    const ClearedLook look = LookAtCursor(d);
    const ClearedWord w1 = ClearedW1(look);
    bool tallCleared = false;
    const bool enlarged = RowMayHoldEnlarged(d, row);
    if (enlarged)
        tallCleared = ClearInTurn(d, row, first, w1);
    else
        ClearInOneSweep(d, row, first, w1);
    if (look.foreground != kKeepColour) NoteColour(d, row, look.foreground);
    if (look.background != kKeepColour) NoteColour(d, row, look.background);
    NoteSet(d, row, int(look.set));
    // A row of normal cells is handed over as damage with the next row change or the end of the
    // chunk; one that held enlarged cells has their sizes applied again now.
    if (enlarged) DamageRow(d, row);
    if (tallCleared) DamageRow(d, row + 1);
}

}  // namespace kvd
