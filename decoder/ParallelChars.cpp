#include "decoder/ParallelChars.h"

#include <algorithm>

#include "decoder/CellSize.h"
#include "decoder/CursorMovement.h"
#include "decoder/Decoder.h"
#include "decoder/DecoderScreen.h"
#include "decoder/PlainRun.h"
#include "decoder/RowSummaries.h"
#include "decoder/Scrolling.h"

namespace kvd {

namespace {

// Parallel flash: the template goes into a cell that PlainLook cleared of row flash and phase,
// and the phase counts on.
void ParallelFlash(DecoderScreen& s, ScreenCell& cell)
{
    const uint32_t t = s.flashTemplate;
    uint32_t w2 = cell.w2 | (t & (kW2RowFlash | kW2FlashPhase)) | (t & 0xFF00u);
    const uint32_t mode = GetField(w2, kW2FlashMode);
    if (s.parInverted && CellSet(cell) != SET_DRCS && (mode == 1 || mode == 2))
        w2 = WithField(w2, kW2FlashMode, 3 - mode);
    if (s.flashPhaseSelector == 1 || s.flashPhaseSelector == 2) {
        w2 = WithField(w2, kW2FlashPhase, s.parFlashPhase);
        if (s.flashPhaseSelector == 1)
            s.parFlashPhase = uint16_t(s.parFlashPhase % 3 + 1);
        else
            s.parFlashPhase = uint16_t(s.parFlashPhase <= 1 ? 3 : s.parFlashPhase - 1);
    }
    cell.w2 = w2;
}

// A character with its code, set and mark bits and the look from PlainLook goes into a cell,
// which is then written; the size is the caller's.
void StoreParallelChar(Decoder& d, const ParallelLook& look, int row, int column, uint32_t charBits)
{
    DecoderScreen& s = d.screen;
    ScreenCell& cell = s.cells[row][column];
    cell.w1 = (cell.w1 & look.w1Keep) | look.w1Set | charBits;
    cell.w2 = (cell.w2 & look.w2Keep) | look.w2Set;
    MarkDirty(d, row, column);
    UpdateParallelMarks(s, row, column);
    if (s.parFlash) ParallelFlash(s, cell);
    NoteCell(d, row, cell);
}

void AdvanceBy(Decoder& d, int columns)
{
    for (int i = 0; i < columns; ++i) AdvanceColumn(d);
}

// A tall character cannot have its upper half just below the scrolling area
// or in a protected row.
bool UpperHalfBlocked(Decoder& d, int row, int column)
{
    const DecoderScreen& s = d.screen;
    if (s.scrollBottom != kNoScrollRow && row == s.scrollBottom + 1) return true;
    return row > 0 && CellProtected(s.cells[row - 1][column]) && !CellProtected(s.cells[row][column]) &&
           !s.serviceBreak;
}

int DrawnSizeInColumn(Decoder& d, int size, int column)
{
    if (column < LastColumn(d)) return size;
    return size == SIZE_DOUBLE_WIDTH ? SIZE_NORMAL : size == SIZE_DOUBLE_SIZE ? SIZE_DOUBLE_HEIGHT : size;
}

// Writes a character that is enlarged or flashes (PlainCase does not hold) at the cursor, with a
// look from PlainLook and its code, set and mark bits.
void WriteEnlargedChar(Decoder& d, const ParallelLook& look, uint32_t charBits)
{
    DecoderScreen& s = d.screen;
    int row = s.cursorRow;
    const int column = s.cursorColumn;
    const bool inBreak = s.serviceBreak != 0;
    const bool isProtected = CellProtected(s.cells[row][column]);
    if (isProtected && !inBreak) {
        AdvanceColumn(d);
        return;
    }
    int size = s.parSize;
    const bool tall = HasDoubleHeight(size);
    if (tall && row != 0 && row == s.scrollTop && !isProtected && !inBreak) {
        ScrollArea(d, false);
        if (row < s.lastRow) s.cursorRow = uint16_t(++row);
    }
    if (tall && UpperHalfBlocked(d, row, column)) {
        AdvanceBy(d, size == SIZE_DOUBLE_SIZE ? 2 : 1);
        return;
    }
    int target = row;
    if (tall && row == 0) {
        size = SIZE_NORMAL;
        s.parSize = SIZE_NORMAL;
    } else if (tall) {
        target = row - 1;
    }
    StoreParallelChar(d, look, target, column, charBits);
    SetCellSize(d, target, column, DrawnSizeInColumn(d, size, column));
    AdvanceColumn(d);
    if (HasDoubleWidth(size) && column < s.lastColumn) AdvanceColumn(d);
}

void WriteParallelChar(Decoder& d, uint32_t charBits)
{
    if (PlainCase(d))
        WritePlainChar(d, d.screen, charBits);
    else
        WriteEnlargedChar(d, PlainLook(d).look, charBits);
}

// Where the characters of a sweep along the cursor's row go: the row of their upper halves (the
// cursor's row unless they are tall), their size, and the columns each takes.
template <int kSize>
struct SweepRows {
    int row, target;
    static constexpr int size = kSize;
    static constexpr bool wide = (kSize & SIZE_DOUBLE_WIDTH) != 0, tall = (kSize & SIZE_DOUBLE_HEIGHT) != 0;
    static constexpr int advance = wide ? 2 : 1;
};

// Whether a character written at a column of the sweep changes only its cell and covers its
// neighbours without releasing any: the cells stand open to it, its cell is not covered and has
// normal size or the sweep's, and its neighbours have normal size. WriteEnlargedChar then does no
// more than SweepEnlarged.
template <int kSize>
[[gnu::always_inline]] inline bool OrdinaryForSweep(const DecoderScreen& s, const SweepRows<kSize>& r, int column,
                                                    uint32_t protection)
{
    // The cursor's cell, below the character's own where it is tall.
    const ScreenCell &cell = s.cells[r.target][column], &cursor = s.cells[r.row][column];
    const int own = CellSizeOf(cell);
    if (((cell.w1 | cursor.w1) & protection) || CellCovered(cell) || (own != SIZE_NORMAL && own != r.size))
        return false;
    if (r.tall && (cursor.w2 & kW2Size)) return false;
    return !r.wide || !((s.cells[r.target][column + 1].w2 | (r.tall ? s.cells[r.row][column + 1].w2 : 0)) & kW2Size);
}

// Whether a character written at a column of the sweep goes into a covered cell that the cells
// stand open to. A covered cell takes the character and the size and stays covered, and covers
// nothing itself, whatever its neighbours hold (as in WriteEnlargedChar).
template <int kSize>
[[gnu::always_inline]] inline bool CoveredForSweep(const DecoderScreen& s, const SweepRows<kSize>& r, int column,
                                                   uint32_t protection)
{
    const ScreenCell &cell = s.cells[r.target][column], &cursor = s.cells[r.row][column];
    return !((cell.w1 | cursor.w1) & protection) && CellCovered(cell);
}

// A covered cell is drawn through the character that covers it.
void Cover(Decoder& d, int row, int column)
{
    d.screen.cells[row][column].w1 |= kW1Covered;
    ClearDirty(d, row, column);
}

// Each character of a sweep of normal width cleared its own marks and marked the cell after it:
// only the mark of the last one stays, against its left neighbour and as its cell was before its
// flash.
[[gnu::always_inline]] inline void MarkAfterSweep(DecoderScreen& s, int row, int first, int last,
                                                  const ScreenCell& lastBeforeFlash)
{
    // The marks lie unaligned in the packed page image: each is written through the image.
    for (int column = first; column <= last; ++column) s.marks[row][column] = 0;
    MarkNextCellAs(s, row, last, lastBeforeFlash);
}

// Writes the characters of bytes (as ParallelWriteChars) that are enlarged or flash into
// ordinary cells of the cursor's row (OrdinaryForSweep), or with kCovered into covered ones
// (CoveredForSweep), up to a control byte, the end of the row or the first other cell; returns how
// many. The changed columns, the marks of characters of normal width and the row's summaries are
// taken once for the sweep; a sweep that ends the row takes the cursor past its end. Each size
// has a sweep of its own (kSize: the one in force).
template <int kSize, bool kCovered>
size_t SweepEnlarged(Decoder& d, const PlainCharLook& plain, const RunChars& chars, const uint8_t* bytes, size_t count,
                     size_t step)
{
    DecoderScreen& s = d.screen;
    const ParallelLook& look = plain.look;
    SweepRows<kSize> r{s.cursorRow, s.cursorRow};
    if (r.tall) {
        // The first row, the top of the scrolling area and the row below it take their own ways.
        if (r.row == 0 || r.row == s.scrollTop || (s.scrollBottom != kNoScrollRow && r.row == s.scrollBottom + 1))
            return 0;
        r.target = r.row - 1;
    }
    const int first = s.cursorColumn;
    // A character of double width in the last column is drawn narrower, and takes its own way.
    const int room = s.lastColumn + 1 - first;
    const size_t fit = room > 0 ? std::min(count, size_t(room / r.advance)) : 0;
    const uint32_t protection = ProtectionInForce(s);
    const uint32_t sizeBits = WithField(0, kW2Size, uint32_t(r.size));
    ScreenCell* const cells = s.cells[r.target];
    ScreenCell lastBeforeFlash{};
    int column = first;
    size_t n = 0;
    for (; n < fit; ++n, column += r.advance) {
        const uint8_t b = bytes[n * step];
        if (IsControl(b)) break;
        if (kCovered ? !CoveredForSweep(s, r, column, protection) : !OrdinaryForSweep(s, r, column, protection)) break;
        ScreenCell& cell = cells[column];
        cell.w1 = (cell.w1 & look.w1Keep) | look.w1Set | RunCharBits(chars, b);
        cell.w2 = (cell.w2 & look.w2Keep & ~kW2Size) | look.w2Set | sizeBits;
        if (r.wide) {
            MarkDirty(d, r.target, column);
            UpdateParallelMarks(s, r.target, column);
            if (!kCovered) Cover(d, r.target, column + 1);
        }
        lastBeforeFlash = cell;
        if (s.parFlash) ParallelFlash(s, cell);
        if (r.tall && !kCovered) s.cells[r.row][column].w1 |= kW1Covered;
        if (r.wide && r.tall && !kCovered) s.cells[r.row][column + 1].w1 |= kW1Covered;
    }
    if (n == 0) return 0;
    const size_t span = size_t(column - first);
    if (!r.wide) {
        MarkDirtyColumns(d, r.target, first, n);
        MarkAfterSweep(s, r.target, first, column - 1, lastBeforeFlash);
    }
    if (r.tall && !kCovered) ClearDirtyColumns(d, r.row, first, span);
    NotePlainLook(d, s, plain, r.target);
    if (r.size != SIZE_NORMAL) d.rows.sized |= 1u << r.target;
    if (r.wide || kCovered) d.rows.covered |= 1u << r.target;
    if (r.tall && !kCovered) d.rows.covered |= 1u << r.row;
    if (column <= s.lastColumn) {
        s.cursorColumn = uint16_t(column);
    } else {
        s.cursorColumn = s.lastColumn;
        AdvancePastRowEnd(d);
    }
    return n;
}

// The sweep of the size in force over ordinary cells, or where the first is covered, over covered
// ones.
template <int kSize>
size_t SweepEnlarged(Decoder& d, const PlainCharLook& plain, const RunChars& chars, const uint8_t* bytes, size_t count,
                     size_t step)
{
    const size_t swept = SweepEnlarged<kSize, false>(d, plain, chars, bytes, count, step);
    return swept ? swept : SweepEnlarged<kSize, true>(d, plain, chars, bytes, count, step);
}

size_t SweepEnlarged(Decoder& d, const PlainCharLook& plain, const RunChars& chars, const uint8_t* bytes, size_t count,
                     size_t step)
{
    switch (d.screen.parSize) {
    case SIZE_DOUBLE_HEIGHT: return SweepEnlarged<SIZE_DOUBLE_HEIGHT>(d, plain, chars, bytes, count, step);
    case SIZE_DOUBLE_WIDTH: return SweepEnlarged<SIZE_DOUBLE_WIDTH>(d, plain, chars, bytes, count, step);
    case SIZE_DOUBLE_SIZE: return SweepEnlarged<SIZE_DOUBLE_SIZE>(d, plain, chars, bytes, count, step);
    default: return SweepEnlarged<SIZE_NORMAL>(d, plain, chars, bytes, count, step);
    }
}

}  // namespace

void ParallelWriteChar(Decoder& d, const CharChoice& choice) { WriteParallelChar(d, ChoiceBits(choice)); }

void ParallelWriteChars(Decoder& d, const uint8_t* bytes, size_t count, size_t step)
{
    DecoderScreen& s = d.screen;
    PlainCharLook look = PlainLook(d);
    RunChars chars = RunCharsInForce(d);
    size_t i = 0;
    while (i < count) {
        const int row = s.cursorRow;
        const size_t swept = PlainCase(d) ? 0 : SweepEnlarged(d, look, chars, bytes + i * step, count - i, step);
        i += swept;
        if (!swept) {
            const uint8_t b = bytes[i++ * step];
            if (!IsControl(b)) WriteParallelChar(d, RunCharBits(chars, b));
        }
        // A move to another row may scroll or give GL back its set.
        if (s.cursorRow != row) {
            look = PlainLook(d);
            chars = RunCharsInForce(d);
        }
    }
}

}  // namespace kvd
