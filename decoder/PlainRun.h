// The common case of a page made cheap: characters in parallel mode, of normal size and without
// flash. The bits the attributes in force give a cell are worked out once for a run of such
// characters (LookInForce), and each character then takes one step for each word of its cell.
// The page comes out exactly as the general parallel write leaves it.
#pragma once

#include <cstdint>

#include "decoder/CellSize.h"
#include "decoder/CharacterSets.h"
#include "decoder/CursorMovement.h"
#include "decoder/Decoder.h"

namespace kvd {

// What the parallel attributes in force make of a cell: each word keeps the bits of its keep
// mask and takes those of its set mask.
struct ParallelLook {
    uint32_t w1Keep, w1Set, w2Keep, w2Set;
};

// The look of the parallel attributes alone (underline, polarity, colours, conceal, box).
ParallelLook LookInForce(Decoder& d);

// The look of a plain character: its code, set and mark go in as well, it becomes dirty, and
// with no flash in force it takes none.
ParallelLook PlainLook(Decoder& d);

// Whether the characters written now are plain ones.
inline bool PlainCase(const Decoder& d)
{
    const DecoderScreen& s = d.screen;
    return s.parallelMode && s.parSize == SIZE_NORMAL && !s.parFlash && !d.work.ansiMode && s.gl != SET_SERIAL_MOSAIC;
}

// Each kind of serial attribute whose value differs between a cell and its left neighbour.
uint32_t ChangedKinds(const ScreenCell& cell, const ScreenCell& left);
// Every kind of serial attribute.
extern const uint32_t kEveryMark;

// The character a printable byte of a run stands for while PlainCase holds.
inline CharChoice PlainChoice(const DecoderScreen& s, uint8_t b)
{
    return {b & 0x7F, s.designation[(b >= 0xA0 ? s.gr : s.gl) & 3], 0};
}

// Writes a character at the cursor with a look from PlainLook, while PlainCase holds: the same as
// ParallelWriteChar.
inline void WritePlainChar(Decoder& d, DecoderScreen& s, const ParallelLook& look, const CharChoice& choice)
{
    const int row = s.cursorRow, column = s.cursorColumn;
    ScreenCell& cell = s.cells[row][column];
    if (!CellProtected(cell) || s.serviceBreak) {
        cell.w1 = (cell.w1 & look.w1Keep) | look.w1Set | WithField(0, kW1Code, uint32_t(choice.code)) |
                  WithField(0, kW1Set, uint32_t(choice.set)) | WithField(0, kW1Mark, uint32_t(choice.mark));
        cell.w2 = (cell.w2 & look.w2Keep) | look.w2Set;
        s.marks[row][column] = 0;
        if (column + 1 < kPageColumns)
            s.marks[row][column + 1] |= column == 0 ? kEveryMark : ChangedKinds(cell, s.cells[row][column - 1]);
        if (CellCovered(cell))
            cell.w2 &= ~kW2Size;
        else if (CellSizeOf(cell) != SIZE_NORMAL)
            ResizeCell(d, row, column, SIZE_NORMAL);
    }
    AdvanceColumn(d);
}

}  // namespace kvd
