// The common cases of a page made cheap: runs of characters in serial mode, and in parallel mode
// of normal size and without flash. The bits the attributes in force give a cell are worked out
// once for a run (PlainLook), each character then takes one step for both words of its cell,
// and each row a run writes is noted once.
// The page comes out exactly as writing the characters one by one leaves it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "decoder/CellSize.h"
#include "decoder/CellSweep.h"
#include "decoder/CharacterSets.h"
#include "decoder/CursorMovement.h"
#include "decoder/Decoder.h"
#include "decoder/RowSummaries.h"
#include "decoder/RunCells.h"
#include "decoder/RunMemo.h"

namespace kvd {

// What the parallel attributes in force make of a cell: each word keeps the bits of its keep
// mask and takes those of its set mask.
struct ParallelLook {
    uint32_t w1Keep, w1Set, w2Keep, w2Set;
};

// The bits of the two words of a cell that the parallel attributes give it (underline, polarity,
// colours, conceal, box), and those a plain character gives besides: its code, set and mark, and
// with no flash in force none.
constexpr uint32_t kParallelW1 = kW1Underline | kW1Inverted | kW1Background | kW1Foreground;
constexpr uint32_t kParallelW2 = kW2Concealed | kW2Box;
constexpr uint32_t kPlainW1 = kParallelW1 | kW1Code | kW1Set | kW1Mark;
constexpr uint32_t kPlainW2 = kParallelW2 | kW2RowFlash | kW2FlashPhase;

// The two words of the page image at first and second.
inline ImageWords ImageWordsAt(const Decoder& d, size_t first, size_t second)
{
    const auto* image = reinterpret_cast<const uint8_t*>(&d.screen);
    ImageWords words;
    std::memcpy(&words.word[0], image + first, sizeof words.word[0]);
    std::memcpy(&words.word[1], image + second, sizeof words.word[1]);
    return words;
}

// The two words of the page image that hold the parallel attributes: polarity, underline, box
// (and the size); conceal (and the colour table) and the colours.
constexpr size_t kLookWords[2] = {offsetof(DecoderScreen, parInverted), offsetof(DecoderScreen, parConceal)};
static_assert(offsetof(DecoderScreen, parBox) + 2 <= kLookWords[0] + 8 &&
              offsetof(DecoderScreen, parUnderline) + 2 <= kLookWords[0] + 8 &&
              offsetof(DecoderScreen, parForeground) + 2 <= kLookWords[1] + 8 &&
              offsetof(DecoderScreen, parBackground) + 2 <= kLookWords[1] + 8);

// The look of a plain character, with the colour entries it gives a row's summaries. Colours
// change between runs often, the other attributes between two runs mostly not: each part of the
// look is worked out again only when the word it comes from has changed.
struct PlainCharLook {
    ParallelLook look;
    uint32_t colours;
};

inline PlainCharLook PlainLook(Decoder& d)
{
    PlainLookMemo& memo = d.work.plainLook;
    const DecoderScreen& s = d.screen;
    const ImageWords from = ImageWordsAt(d, kLookWords[0], kLookWords[1]);
    if (from.word[0] != memo.from.word[0]) {
        memo.from.word[0] = from.word[0];
        constexpr uint32_t kW1Flags = kW1Underline | kW1Inverted;
        memo.w1Set = (memo.w1Set & ~kW1Flags) | WithFlag(0, kW1Underline, s.parUnderline) |
                     WithFlag(0, kW1Inverted, s.parInverted);
        memo.w2Set = (memo.w2Set & ~kW2Box) | WithFlag(0, kW2Box, s.parBox);
    }
    if (from.word[1] != memo.from.word[1]) {
        memo.from.word[1] = from.word[1];
        const uint32_t background = s.parBackground == kColourDefault ? 8 : s.parBackground;
        const uint32_t foreground = s.parForeground == kColourDefault ? 7 : s.parForeground;
        const uint32_t colours = WithField(0, kW1Background, background) | WithField(0, kW1Foreground, foreground);
        memo.w1Set = (memo.w1Set & ~(kW1Background | kW1Foreground)) | colours;
        memo.w2Set = (memo.w2Set & ~kW2Concealed) | WithFlag(0, kW2Concealed, s.parConceal);
        memo.colours = CellColours({colours, 0});
    }
    return {{~kPlainW1, memo.w1Set, ~kPlainW2, memo.w2Set}, memo.colours};
}

// Whether parallel characters written now are plain ones, and whether the characters are.
inline bool PlainAttributes(const DecoderScreen& s)
{
    return s.parSize == SIZE_NORMAL && !s.parFlash && s.gl != SET_SERIAL_MOSAIC;
}

inline bool PlainCase(const Decoder& d)
{
    return d.screen.parallelMode && !d.work.ansiMode && PlainAttributes(d.screen);
}

// Which way the characters of a run are written: plain parallel ones (PlainCase), serial ones,
// or one by one through WriteChar. The first where the ANSI mode is known to be off.
enum class RunMode { Plain, Serial, General };

inline RunMode CeptRunMode(const DecoderScreen& s)
{
    if (!s.parallelMode) return RunMode::Serial;
    return PlainAttributes(s) ? RunMode::Plain : RunMode::General;
}

inline RunMode RunModeOf(const Decoder& d) { return d.work.ansiMode ? RunMode::General : CeptRunMode(d.screen); }

// The two words of the page image that hold GL and GR (and the service break and autowrap) and
// the designations.
constexpr size_t kCharsWords[2] = {offsetof(DecoderScreen, serviceBreak), offsetof(DecoderScreen, designation)};
static_assert(offsetof(DecoderScreen, gl) + 2 <= kCharsWords[0] + 8 &&
              offsetof(DecoderScreen, gr) + 2 <= kCharsWords[0] + 8 && sizeof DecoderScreen::designation == 8);

// The bits the characters of a run take now (RunChars), worked out again only when GL, GR or a
// designation has changed.
inline RunChars RunCharsInForce(Decoder& d)
{
    RunCharsMemo& memo = d.work.runChars;
    const ImageWords from = ImageWordsAt(d, kCharsWords[0], kCharsWords[1]);
    if (!SameWords(from, memo.from)) {
        const DecoderScreen& s = d.screen;
        const int gl = s.designation[s.gl & 3], gr = s.designation[s.gr & 3];
        memo = {from,
                {{WithField(0, kW1Set, uint32_t(gl)), WithField(0, kW1Set, uint32_t(gr))},
                 s.gl == SET_SERIAL_MOSAIC,
                 gl == SET_DRCS || gr == SET_DRCS ? SET_DRCS : SET_PRIMARY}};
    }
    return memo.chars;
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
    RunBytes From(size_t i) const { return {bytes + i}; }
};

// The byte of a repetition, as often as it is repeated.
struct RepeatedByte {
    static constexpr bool kRepeats = true;
    uint8_t byte;
    uint8_t operator()(size_t) const { return byte; }
    RepeatedByte From(size_t) const { return *this; }
};

// The summaries of a row take the sets that characters of a run written into it may hold.
inline void NoteRunSets(Decoder& d, const DecoderScreen& s, int row)
{
    NoteSet(d, row, s.designation[s.gl & 3]);
    NoteSet(d, row, s.designation[s.gr & 3]);
}

// The summaries of a row take what plain characters written into it with a look hold (their
// sizes stay or become normal, so only colours and sets count).
inline void NotePlainLook(Decoder& d, const DecoderScreen& s, const PlainCharLook& look, int row)
{
    NoteColours(d, row, look.colours);
    NoteRunSets(d, s, row);
}

// A parallel character leaves a mark in the next cell for each kind whose value changes against
// the cell to its left (every kind in column 0); cell is the character's cell as it compares.
inline void MarkNextCellAs(DecoderScreen& s, int row, int column, const ScreenCell& cell)
{
    if (column + 1 >= kPageColumns) return;
    s.marks[row][column + 1] |= column == 0 ? kEveryKind.mark : ChangedKinds(cell, s.cells[row][column - 1]);
}

inline void MarkNextCell(DecoderScreen& s, int row, int column)
{
    MarkNextCellAs(s, row, column, s.cells[row][column]);
}

// A parallel character clears its own marks and marks the next cell.
inline void UpdateParallelMarks(DecoderScreen& s, int row, int column)
{
    s.marks[row][column] = 0;
    MarkNextCell(s, row, column);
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

// Writes a plain character, given by its code, set and mark bits, at the cursor while PlainCase
// holds: the same as ParallelWriteChar.
[[gnu::always_inline]] inline void WritePlainChar(Decoder& d, DecoderScreen& s, uint32_t charBits)
{
    const PlainCharLook look = PlainLook(d);
    const int column = s.cursorColumn;
    NotePlainLook(d, s, look, s.cursorRow);
    StorePlainChar(d, s, look.look, s.cursorRow, column, charBits);
    if (column < s.lastColumn)
        s.cursorColumn = uint16_t(column + 1);
    else
        AdvancePastRowEnd(d);
}

// The kinds of cells a run writes straight: ordinary ones, and for plain characters covered ones.
struct RunLooks {
    RunLook ordinary, covered;
};

inline uint32_t ProtectionInForce(const DecoderScreen& s) { return s.serviceBreak ? 0 : kW1Protected; }

// A plain character, taking the bits of set (from PlainLook), is written straight into a cell that
// is neither protected nor of a size of its own: such a write changes no other cell. A covered
// cell loses its size as it is written.
inline RunLooks PlainRunLooks(uint64_t set, uint32_t protection)
{
    constexpr uint64_t keep = ~CellWords(kPlainW1, kPlainW2);
    return {{keep, set, CellWords(kW1Covered | protection, kW2Size), 0},
            {keep & ~CellWords(0, kW2Size), set, CellWords(kW1Covered | protection, 0), CellWords(kW1Covered, 0)}};
}

// A serial character takes only its code, set and mark; one in a protected or a double-width cell
// moves the cursor on its own way.
inline RunLooks SerialRunLooks(uint64_t, uint32_t protection)
{
    const RunLook ordinary{~uint64_t(kW1Code | kW1Set | kW1Mark), 0,
                           CellWords(protection, uint32_t(SIZE_DOUBLE_WIDTH) << FieldShift(kW2Size)), 0};
    return {ordinary, ordinary};
}

template <bool kPlain>
inline RunLooks RunLooksOf(uint64_t set, uint32_t protection)
{
    return kPlain ? PlainRunLooks(set, protection) : SerialRunLooks(set, protection);
}

// StoreCellsOfKind for the characters from the i-th on: the bits of a repeated character are
// worked out once, and the way a byte becomes bits is chosen once for the sweep.
template <bool kMarks, typename ByteAt>
[[gnu::always_inline]] inline size_t StoreSweep(ScreenCell* cells, uint8_t* marks, size_t count, const RunLook& look,
                                                const RunChars& chars, const ByteAt byteAt, size_t i)
{
    // Four cells or more, of a kind that wants no bit under test, go in blocks where they can.
    const bool inBlocks = count >= 4 && look.want == 0 && RunCellsInBlocks();
    if constexpr (ByteAt::kRepeats) {
        const uint32_t bits = RunCharBits(chars, byteAt(i));
        if (inBlocks) return StoreRepeatedBlocks(cells, kMarks ? marks : nullptr, count, look, bits);
        return StoreCellsOfKind<kMarks>(cells, marks, count, look, [bits](size_t) { return bits; });
    } else if (chars.serialMosaic) {
        return StoreCellsOfKind<kMarks>(cells, marks, count, look,
                                        [byteAt, i](size_t k) { return kSerialMosaicBits[byteAt(i + k) & 0x7F]; });
    } else {
        if (inBlocks)
            return StoreRunByteBlocks(cells, kMarks ? marks : nullptr, count, look, byteAt.bytes + i, chars.bits[0],
                                      chars.bits[1]);
        // Added to a byte, the set bits of its half; a GR byte loses bit 7 in the sum.
        const uint32_t setBits[2] = {chars.bits[0], chars.bits[1] - 0x80};
        return StoreCellsOfKind<kMarks>(cells, marks, count, look, [byteAt, i, &setBits](size_t k) {
            const uint32_t b = byteAt(i + k);
            return b + setBits[b >> 7];
        });
    }
}

// Writes the characters from the i-th on straight into the cells of a row from first up to end,
// as long as they are of the kinds of looks (RunLooksOf); returns how many.
template <bool kPlain, typename ByteAt>
[[gnu::noinline]] int StoreMixedSegment(DecoderScreen& s, const RunLooks& looks, const RunChars chars,
                                        const ByteAt byteAt, size_t i, int row, int first, int end)
{
    ScreenCell* const cells = s.cells[row];
    uint8_t* const marks = reinterpret_cast<uint8_t*>(&s.marks[row][0]);
    int column = first;
    for (bool covered = false;; covered = !covered) {
        const size_t n =
            StoreSweep<kPlain>(cells + column, marks + 4 * column, size_t(end - column),
                               covered ? looks.covered : looks.ordinary, chars, byteAt, i + size_t(column - first));
        column += int(n);
        if (column == end || (covered && !n)) return column - first;
    }
}

// The same, with the ordinary cells from first on written here and the rest, if any, by
// StoreMixedSegment.
template <bool kPlain, typename ByteAt>
[[gnu::always_inline]] inline int StoreSegment(DecoderScreen& s, const RunLooks& looks, const RunChars& chars,
                                               const ByteAt& byteAt, size_t i, int row, int first, int end)
{
    const int n = int(StoreSweep<kPlain>(s.cells[row] + first, reinterpret_cast<uint8_t*>(&s.marks[row][first]),
                                         size_t(end - first), looks.ordinary, chars, byteAt, i));
    if (!kPlain || first + n == end) return n;
    return n + StoreMixedSegment<kPlain>(s, looks, chars, byteAt, i + size_t(n), row, first + n, end);
}

// ChangedKinds of two plain characters of a run: they took the same look, which leaves only the
// flash of the cells they were written into.
static_assert((kEveryKind.w1 & ~kPlainW1) == 0 && (kEveryKind.w2 & ~kPlainW2) == kW2FlashMode);
inline uint32_t RunFlashChange(const ScreenCell& cell, const ScreenCell& left)
{
    return (cell.w2 ^ left.w2) & kW2FlashMode ? kMarkFlash : 0;
}

// After n characters were written straight into a row from first on: they are marked changed and
// noted in the row's summaries (plain ones with their colour entries, colours). Each plain
// character cleared its cell's marks and marked the next cell, so only the mark the last one left
// on the cell after it stays; of serial characters the last is kept.
template <bool kPlain>
[[gnu::always_inline]] inline void NoteSegment(Decoder& d, uint32_t colours, const RunChars& chars, int row, int first,
                                               int n)
{
    DecoderScreen& s = d.screen;
    // The cells from first on, as the sweep that wrote them had them.
    const ScreenCell* const cells = s.cells[row] + first;
    MarkDirtyColumns(d, row, first, size_t(n));
    NoteSet(d, row, chars.noteSet);
    if constexpr (kPlain) {
        NoteColours(d, row, colours);
        if (n >= 2 && first + n < kPageColumns)
            s.marks[row][first + n] |= RunFlashChange(cells[n - 1], cells[n - 2]);
        else
            MarkNextCell(s, row, first + n - 1);
    } else {
        s.lastCode = uint16_t(GetField(cells[n - 1].w1, kW1Code));
        s.lastSet = uint16_t(GetField(cells[n - 1].w1, kW1Set));
    }
}

// Writes count characters, the i-th that of byteAt(i) (RunBytes or RepeatedByte), at the cursor,
// plain ones (kPlain) or serial ones, as WriteChar would one after the other. Each row from the
// cursor up to its last column is one segment whose cells are written straight and noted once;
// a cell of another kind takes the way of a single character.
template <bool kPlain, typename ByteAt>
[[gnu::noinline]] void WriteRunSegments(Decoder& d, size_t count, ByteAt byteAt)
{
    DecoderScreen& s = d.screen;
    const PlainCharLook plain = kPlain ? PlainLook(d) : PlainCharLook{};
    const RunLooks looks = RunLooksOf<kPlain>(CellWords(plain.look.w1Set, plain.look.w2Set), ProtectionInForce(s));
    RunChars chars = RunCharsInForce(d);
    size_t i = 0;
    while (i < count) {
        const int row = s.cursorRow, first = s.cursorColumn, last = s.lastColumn;
        // Past the last column a character goes where the cursor stands, and the row ends after it.
        const int end = first <= last ? first + int(std::min(count - i, size_t(last + 1 - first))) : first + 1;
        const int n = StoreSegment<kPlain>(s, looks, chars, byteAt, i, row, first, end);
        if (n) {
            NoteSegment<kPlain>(d, plain.colours, chars, row, first, n);
            i += size_t(n);
        }
        if (first + n < end) {
            s.cursorColumn = uint16_t(first + n);
            const uint8_t b = byteAt(i++);
            if constexpr (kPlain)
                WritePlainChar(d, s, RunCharBits(chars, b));
            else
                WriteChar(d, b, 0);
        } else if (end <= last) {
            s.cursorColumn = uint16_t(end);
            return;
        } else {
            s.cursorColumn = uint16_t(end - 1);
            AdvancePastRowEnd(d);
        }
        // A wrap to the next row gives GL back its set after a serial mosaic colour.
        chars = RunCharsInForce(d);
    }
}

// WriteRunSegments, with the common run taken here: it ends in the cursor's row and meets only
// ordinary cells there, so it is one segment and needs none of the loop's set-up. Written where it
// is called, it spares a run the call and the saving of registers.
template <bool kPlain, typename ByteAt>
[[gnu::always_inline]] inline void WriteRunCharsAs(Decoder& d, size_t count, ByteAt byteAt)
{
    DecoderScreen& s = d.screen;
    const PlainCharLook plain = kPlain ? PlainLook(d) : PlainCharLook{};
    const RunChars chars = RunCharsInForce(d);
    const int row = s.cursorRow, first = s.cursorColumn, room = s.lastColumn + 1 - first;
    if (room <= 0 || count - 1 >= size_t(room) || (kPlain && chars.serialMosaic)) [[unlikely]]
        return WriteRunSegments<kPlain>(d, count, byteAt);
    const RunLook look =
        RunLooksOf<kPlain>(CellWords(plain.look.w1Set, plain.look.w2Set), ProtectionInForce(s)).ordinary;
    const int n = int(StoreSweep<kPlain>(s.cells[row] + first, reinterpret_cast<uint8_t*>(&s.marks[row][first]), count,
                                         look, chars, byteAt, 0));
    if (size_t(n) < count) [[unlikely]] {
        if (n) NoteSegment<kPlain>(d, plain.colours, chars, row, first, n);
        s.cursorColumn = uint16_t(first + n);
        return WriteRunSegments<kPlain>(d, count - size_t(n), byteAt.From(size_t(n)));
    }
    NoteSegment<kPlain>(d, plain.colours, chars, row, first, n);
    if (n < room) {
        s.cursorColumn = uint16_t(first + n);
    } else {
        s.cursorColumn = uint16_t(first + n - 1);
        AdvancePastRowEnd(d);
    }
}

// WriteRunCharsAs in a mode other than RunMode::General.
template <typename ByteAt>
[[gnu::always_inline]] inline void WriteRunChars(Decoder& d, RunMode mode, size_t count, ByteAt byteAt)
{
    if (mode == RunMode::Plain)
        WriteRunCharsAs<true>(d, count, byteAt);
    else
        WriteRunCharsAs<false>(d, count, byteAt);
}

}  // namespace kvd
