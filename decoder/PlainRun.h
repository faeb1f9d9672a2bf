// The common cases of a page made cheap: runs of characters in serial mode, and in parallel mode
// of normal size and without flash. The bits the attributes in force give a cell are worked out
// once for a run (LookInForce), and each character then takes one step for both words of its cell.
// The page comes out exactly as writing the characters one by one leaves it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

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
inline ParallelLook LookInForce(const Decoder& d)
{
    const DecoderScreen& s = d.screen;
    const uint32_t background = s.parBackground == kColourDefault ? 8 : s.parBackground;
    const uint32_t foreground = s.parForeground == kColourDefault ? 7 : s.parForeground;
    ParallelLook look;
    look.w1Keep = ~(kW1Underline | kW1Inverted | kW1Background | kW1Foreground);
    look.w1Set = WithFlag(0, kW1Underline, s.parUnderline) | WithFlag(0, kW1Inverted, s.parInverted) |
                 WithField(0, kW1Background, background) | WithField(0, kW1Foreground, foreground);
    look.w2Keep = ~(kW2Concealed | kW2Box);
    look.w2Set = WithFlag(0, kW2Concealed, s.parConceal) | WithFlag(0, kW2Box, s.parBox);
    return look;
}

// The look of a plain character: its code, set and mark go in as well, and with no flash in force
// it takes none.
inline ParallelLook PlainLook(const Decoder& d)
{
    ParallelLook look = LookInForce(d);
    look.w1Keep &= ~(kW1Code | kW1Set | kW1Mark);
    look.w2Keep &= ~(kW2RowFlash | kW2FlashPhase);
    return look;
}

// Whether the characters written now are plain ones.
inline bool PlainCase(const Decoder& d)
{
    const DecoderScreen& s = d.screen;
    return s.parallelMode && s.parSize == SIZE_NORMAL && !s.parFlash && !d.work.ansiMode && s.gl != SET_SERIAL_MOSAIC;
}

// Which way the characters of a run are written: plain parallel ones (PlainCase), serial ones,
// or one by one through WriteChar.
enum class RunMode { Plain, Serial, General };

inline RunMode RunModeOf(const Decoder& d)
{
    if (d.work.ansiMode) return RunMode::General;
    if (!d.screen.parallelMode) return RunMode::Serial;
    return PlainCase(d) ? RunMode::Plain : RunMode::General;
}

// The code and set bits of word 1 that the printable bytes of a run bring: through the serial
// mosaic translation while GL holds it, else the set depends only on whether a byte is a GL or a
// GR one (bit 7, as no C1 byte is printable).
struct RunChars {
    uint32_t bits[2];
    bool serialMosaic;
};

inline RunChars RunCharsInForce(const DecoderScreen& s)
{
    return {{WithField(0, kW1Set, s.designation[s.gl & 3]), WithField(0, kW1Set, s.designation[s.gr & 3])},
            s.gl == SET_SERIAL_MOSAIC};
}

inline uint32_t RunCharBits(const RunChars& chars, uint8_t b)
{
    return chars.serialMosaic ? kSerialMosaicBits[b & 0x7F] : (b & kW1Code) | chars.bits[b >> 7];
}

// The bytes of a run as they lie in the chunk.
struct RunBytes {
    static constexpr bool kRepeats = false;
    const uint8_t* bytes;
    uint8_t operator()(size_t i) const { return bytes[i]; }
};

// The byte of a repetition, as often as it is repeated.
struct RepeatedByte {
    static constexpr bool kRepeats = true;
    uint8_t byte;
    uint8_t operator()(size_t) const { return byte; }
};

// The summaries of a row take the sets that characters of a run written into it may hold.
inline void NoteRunSets(Decoder& d, const DecoderScreen& s, int row)
{
    NoteSet(d, row, s.designation[s.gl & 3]);
    NoteSet(d, row, s.designation[s.gr & 3]);
}

// The summaries of a row take what plain characters written into it with a look hold (their
// sizes stay or become normal, so only colours and sets count).
inline void NotePlainLook(Decoder& d, const DecoderScreen& s, const ParallelLook& look, int row)
{
    NoteCell(d, row, ScreenCell{look.w1Set, 0});
    NoteRunSets(d, s, row);
}

// A parallel character clears its own marks and marks in the next cell each kind whose value
// changes against the cell to its left (every kind in column 0).
inline void UpdateParallelMarks(DecoderScreen& s, int row, int column)
{
    s.marks[row][column] = 0;
    if (column + 1 >= kPageColumns) return;
    const ScreenCell* cells = s.cells[row];
    s.marks[row][column + 1] |= column == 0 ? kEveryKind.mark : ChangedKinds(cells[column], cells[column - 1]);
}

// Writes a character, given by its code, set and mark bits, into a cell with a look from
// PlainLook; the cell to the left, if any, is written before it. The row's summaries are the
// caller's (NotePlainLook).
[[gnu::always_inline]] inline void StorePlainChar(Decoder& d, DecoderScreen& s, const ParallelLook& look, int row,
                                                  int column, uint32_t charBits)
{
    ScreenCell& cell = s.cells[row][column];
    const uint32_t w1 = cell.w1;
    if ((w1 & kW1Protected) && !s.serviceBreak) return;
    cell.w1 = (w1 & look.w1Keep) | look.w1Set | charBits;
    uint32_t w2 = (cell.w2 & look.w2Keep) | look.w2Set;
    if (w1 & kW1Covered) w2 &= ~kW2Size;
    cell.w2 = w2;
    MarkDirty(d, row, column);
    UpdateParallelMarks(s, row, column);
    if (!(w1 & kW1Covered) && (w2 & kW2Size)) ResizeCell(d, row, column, SIZE_NORMAL);
}

// Writes a character at the cursor with a look from PlainLook, while PlainCase holds: the same as
// ParallelWriteChar.
inline void WritePlainChar(Decoder& d, DecoderScreen& s, const ParallelLook& look, uint32_t charBits)
{
    const int column = s.cursorColumn;
    NotePlainLook(d, s, look, s.cursorRow);
    StorePlainChar(d, s, look, s.cursorRow, column, charBits);
    if (column < s.lastColumn)
        s.cursorColumn = uint16_t(column + 1);
    else
        AdvancePastRowEnd(d);
}

// What a run makes of both words of a cell at once (word 1 in the low half): each keeps the bits
// of keep and takes those of set; a cell with any bit of special is not an ordinary one.
struct RunLook {
    uint64_t keep, set, special;
};

constexpr uint64_t BothWords(uint32_t w1, uint32_t w2) { return uint64_t(w2) << 32 | w1; }

inline uint32_t ProtectionInForce(const DecoderScreen& s) { return s.serviceBreak ? 0 : kW1Protected; }

// A plain character is written straight into a cell that is neither protected, covered nor of a
// size of its own: such a write changes no other cell.
inline RunLook PlainRunLook(const DecoderScreen& s, const ParallelLook& look)
{
    return {BothWords(look.w1Keep, look.w2Keep), BothWords(look.w1Set, look.w2Set),
            BothWords(kW1Covered | ProtectionInForce(s), kW2Size)};
}

// A serial character takes only its code, set and mark; one in a protected or a double-width cell
// moves the cursor on its own way.
inline RunLook SerialRunLook(const DecoderScreen& s)
{
    return {~uint64_t(kW1Code | kW1Set | kW1Mark), 0,
            BothWords(ProtectionInForce(s), uint32_t(SIZE_DOUBLE_WIDTH) << FieldShift(kW2Size))};
}

// The first cells of count from cells written with look, as long as they are ordinary ones;
// returns how many.
template <typename BitsAt>
size_t StoreOrdinaryCells(ScreenCell* cells, size_t count, const RunLook& look, BitsAt bitsAt)
{
    size_t n = 0;
    for (; n < count; ++n) {
        uint64_t words;
        std::memcpy(&words, &cells[n], sizeof words);
        if (words & look.special) break;
        words = (words & look.keep) | look.set | bitsAt(n);
        std::memcpy(&cells[n], &words, sizeof words);
    }
    return n;
}

// StoreOrdinaryCells for the characters from the i-th on: the bits of a repeated character are
// worked out once, and the way a byte becomes bits is chosen once for the sweep.
template <typename ByteAt>
size_t StoreOrdinarySweep(ScreenCell* cells, size_t count, const RunLook& look, const RunChars& chars,
                          const ByteAt& byteAt, size_t i)
{
    if constexpr (ByteAt::kRepeats) {
        const uint32_t bits = RunCharBits(chars, byteAt(i));
        return StoreOrdinaryCells(cells, count, look, [bits](size_t) { return bits; });
    } else if (chars.serialMosaic) {
        return StoreOrdinaryCells(cells, count, look,
                                  [&](size_t k) { return kSerialMosaicBits[byteAt(i + k) & 0x7F]; });
    } else {
        return StoreOrdinaryCells(cells, count, look, [&](size_t k) {
            const uint8_t b = byteAt(i + k);
            return (b & kW1Code) | chars.bits[b >> 7];
        });
    }
}

// After n plain characters were written straight from (row, first): as each write clears its
// cell's marks and marks the next cell, only the mark the last one left on the cell after it stays.
inline void MarkAfterPlainChars(DecoderScreen& s, int row, int first, size_t n)
{
    // The marks lie unaligned in the packed page image: each is written through the image.
    const int last = first + int(n) - 1;
    for (int column = first; column < last; ++column) s.marks[row][column] = 0;
    UpdateParallelMarks(s, row, last);
}

// Writes count characters, the i-th that of byteAt(i) (RunBytes or RepeatedByte), at the cursor in a mode other than
// RunMode::General, as WriteChar would one after the other. Up to the last column of a row the
// ordinary cells are written straight in one sweep; any other cell, and the last column with its
// wrap, take the way of a single character.
template <typename ByteAt>
void WriteRunChars(Decoder& d, RunMode mode, size_t count, ByteAt byteAt)
{
    DecoderScreen& s = d.screen;
    const bool plain = mode == RunMode::Plain;
    const ParallelLook look = plain ? PlainLook(d) : ParallelLook{};
    const RunLook runLook = plain ? PlainRunLook(s, look) : SerialRunLook(s);
    RunChars chars = RunCharsInForce(s);
    size_t i = 0;
    while (i < count) {
        const int row = s.cursorRow, first = s.cursorColumn;
        const size_t sweep = first < s.lastColumn ? std::min(count - i, size_t(s.lastColumn - first)) : 0;
        const size_t n = StoreOrdinarySweep(s.cells[row] + first, sweep, runLook, chars, byteAt, i);
        if (n) {
            MarkDirtyColumns(d, row, first, n);
            if (plain) {
                NotePlainLook(d, s, look, row);
                MarkAfterPlainChars(s, row, first, n);
            } else {
                NoteRunSets(d, s, row);
                s.lastCode = uint16_t(GetField(s.cells[row][first + int(n) - 1].w1, kW1Code));
                s.lastSet = uint16_t(GetField(s.cells[row][first + int(n) - 1].w1, kW1Set));
            }
            s.cursorColumn = uint16_t(first + int(n));
            i += n;
        }
        if (i == count) break;
        const uint8_t b = byteAt(i++);
        if (plain)
            WritePlainChar(d, s, look, RunCharBits(chars, b));
        else
            WriteChar(d, b, 0);
        // A wrap to the next row gives GL back its set after a serial mosaic colour.
        chars = RunCharsInForce(s);
    }
}

}  // namespace kvd
