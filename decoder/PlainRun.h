// The common case of a page made cheap: characters in parallel mode, of normal size and without
// flash. The bits the attributes in force give a cell are worked out once for a run of such
// characters (LookInForce), and each character then takes one step for each word of its cell.
// The page comes out exactly as the general parallel write leaves it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "decoder/CellSize.h"
#include "decoder/CharacterSets.h"
#include "decoder/CursorMovement.h"
#include "decoder/Decoder.h"
#include "decoder/RowSummaries.h"

namespace kvd {

// What the parallel attributes in force make of a cell: each word keeps the bits of its keep
// mask and takes those of its set mask.
struct ParallelLook {
    uint32_t w1Keep, w1Set, w2Keep, w2Set;
};

// The look of the parallel attributes alone (underline, polarity, colours, conceal, box).
ParallelLook LookInForce(Decoder& d);

// The look of a plain character: its code, set and mark go in as well, and with no flash in force
// it takes none.
ParallelLook PlainLook(Decoder& d);

// Whether the characters written now are plain ones.
inline bool PlainCase(const Decoder& d)
{
    const DecoderScreen& s = d.screen;
    return s.parallelMode && s.parSize == SIZE_NORMAL && !s.parFlash && !d.work.ansiMode && s.gl != SET_SERIAL_MOSAIC;
}

// The character a printable byte of a run stands for while PlainCase holds.
inline CharChoice PlainChoice(const DecoderScreen& s, uint8_t b)
{
    return {b & 0x7F, s.designation[(b >= 0xA0 ? s.gr : s.gl) & 3], 0};
}

// The summaries of a row take what plain characters written into it with a look hold (their
// sizes stay or become normal, so only colours and sets count).
inline void NotePlainLook(Decoder& d, const DecoderScreen& s, const ParallelLook& look, int row)
{
    NoteCell(d, row, ScreenCell{look.w1Set, 0});
    if (s.designation[s.gl & 3] == SET_DRCS || s.designation[s.gr & 3] == SET_DRCS) d.rows.drcs |= 1u << row;
}

// Writes a character into a cell with a look from PlainLook; the cell to the left, if any, is
// written before it. The row's summaries are the caller's (NotePlainLook).
[[gnu::always_inline]] inline void StorePlainChar(Decoder& d, DecoderScreen& s, const ParallelLook& look, int row,
                                                  int column, const CharChoice& choice)
{
    ScreenCell& cell = s.cells[row][column];
    const uint32_t w1 = cell.w1;
    if ((w1 & kW1Protected) && !s.serviceBreak) return;
    cell.w1 = (w1 & look.w1Keep) | look.w1Set | WithField(0, kW1Code, uint32_t(choice.code)) |
              WithField(0, kW1Set, uint32_t(choice.set)) | WithField(0, kW1Mark, uint32_t(choice.mark));
    uint32_t w2 = (cell.w2 & look.w2Keep) | look.w2Set;
    if (w1 & kW1Covered) w2 &= ~kW2Size;
    cell.w2 = w2;
    MarkDirty(d, row, column);
    s.marks[row][column] = 0;
    if (column + 1 < kPageColumns) {
        const uint32_t kinds = column == 0 ? kEveryKind.mark : ChangedKinds(cell, s.cells[row][column - 1]);
        if (kinds) s.marks[row][column + 1] |= kinds;
    }
    if (!(w1 & kW1Covered) && (w2 & kW2Size)) ResizeCell(d, row, column, SIZE_NORMAL);
}

// Writes a character at the cursor with a look from PlainLook, while PlainCase holds: the same as
// ParallelWriteChar.
inline void WritePlainChar(Decoder& d, DecoderScreen& s, const ParallelLook& look, const CharChoice& choice)
{
    const int column = s.cursorColumn;
    NotePlainLook(d, s, look, s.cursorRow);
    StorePlainChar(d, s, look, s.cursorRow, column, choice);
    if (column < s.lastColumn)
        s.cursorColumn = uint16_t(column + 1);
    else
        AdvancePastRowEnd(d);
}

// Writes count characters, the i-th that of byteAt(i), as WritePlainChar would one after the
// other; the cells before the last column of a row are written in one sweep.
template <typename ByteAt>
void WritePlainChars(Decoder& d, DecoderScreen& s, const ParallelLook& look, size_t count, ByteAt byteAt)
{
    size_t i = 0;
    while (i < count) {
        const int row = s.cursorRow, first = s.cursorColumn;
        if (first >= s.lastColumn) {
            WritePlainChar(d, s, look, PlainChoice(s, byteAt(i++)));
            continue;
        }
        const size_t sweep = std::min(count - i, size_t(s.lastColumn - first));
        NotePlainLook(d, s, look, row);
        for (size_t k = 0; k < sweep; ++k)
            StorePlainChar(d, s, look, row, first + int(k), PlainChoice(s, byteAt(i + k)));
        s.cursorColumn = uint16_t(first + int(sweep));
        i += sweep;
    }
}

}  // namespace kvd
