#include "decoder/Attributes.h"

#include <cstring>

#include "decoder/CellSize.h"
#include "decoder/CellSweep.h"
#include "decoder/CeptCodes.h"
#include "decoder/Colours.h"
#include "decoder/CursorMovement.h"
#include "decoder/Decoder.h"
#include "decoder/DecoderScreen.h"
#include "decoder/DecoderSink.h"
#include "decoder/PageDamage.h"
#include "decoder/PlainRun.h"
#include "decoder/RowSummaries.h"
#include "decoder/Scrolling.h"

namespace kvd {

namespace {

using namespace cept;

// Flash modes already shifted to their place in w2: FSH sets 1, inverted flash sets 2, and
// ParallelFlash exchanges them as 3 - mode.
constexpr uint32_t kFlashMode1 = 1u << FieldShift(kW2FlashMode);
constexpr uint32_t kFlashMode2 = 2u << FieldShift(kW2FlashMode);
constexpr uint32_t kFlashBits = kW2FlashMode | kW2FlashRate;

bool IsMosaicColour(uint8_t code) { return code >= MOSAIC_BLACK && code <= MOSAIC_WHITE; }

// Protected cells can be changed during a service break and at no other time.
bool Writable(Decoder& d, const ScreenCell& cell) { return !CellProtected(cell) || d.screen.serviceBreak; }

// Whether one of count cells of the row from column on is protected, while protection is in force.
bool AnyProtected(const Decoder& d, int row, int column, int count)
{
    const uint32_t protection = ProtectionInForce(d.screen);
    return protection && RowMayHoldProtected(d, row) && AnyW1Holds(&d.screen.cells[row][column], count, protection);
}

// Changes the writable cells of the cursor's row from a column to the right, up to the next
// cell where a mark of stopMark was set (none: to the end of the row); they become dirty, all at
// once where no protected cell lies between them. Inlined, so a serial attribute saves the call.
[[gnu::always_inline]] inline void ChangeSerialCells(Decoder& d, int fromColumn, uint32_t stopMark,
                                                     const CellChange& change)
{
    DecoderScreen& s = d.screen;
    const int row = s.cursorRow, end = s.lastColumn + 1;
    if (fromColumn >= end) return;
    const uint32_t protection = ProtectionInForce(s);
    if (!protection || !RowMayHoldProtected(d, row)) {
        int stop = end;
        if (stopMark)
            stop = ChangeUpToMark(s.cells[row], s.marks[row], fromColumn, end, stopMark, change);
        else
            ChangeCells(s.cells[row] + fromColumn, end - fromColumn, change);
        MarkDirtyColumns(d, row, fromColumn, size_t(stop - fromColumn));
        return;
    }
    const int stop = stopMark ? NextMarkedColumn(s.marks[row], fromColumn + 1, end, stopMark) : end;
    ScreenCell* const cells = s.cells[row] + fromColumn;
    const int count = stop - fromColumn;
    if (!AnyW1Holds(cells, count, protection)) {
        ChangeCells(cells, count, change);
        MarkDirtyColumns(d, row, fromColumn, size_t(count));
        return;
    }
    for (int i = 0; i < count; ++i) {
        if (cells[i].w1 & protection) continue;
        ChangeCell(cells[i], change);
        MarkDirty(d, row, fromColumn + i);
    }
}

// A serial attribute from the cursor's cell to the right, up to the next cell
// where the same kind was set.
void SerialRun(Decoder& d, uint32_t markBit, const CellChange& change)
{
    DecoderScreen& s = d.screen;
    const int row = s.cursorRow, first = s.cursorColumn;
    ChangeSerialCells(d, first, markBit, change);
    if (first <= s.lastColumn && Writable(d, s.cells[row][first])) s.marks[row][first] |= markBit;
}

// The same to the end of the row, with no regard to marks.
void SerialToRowEnd(Decoder& d, int fromColumn, const CellChange& change)
{
    ChangeSerialCells(d, fromColumn, 0, change);
}

void SerialForeground(Decoder& d, int colour)
{
    SerialRun(d, kMarkForeground, InW1(kW1Foreground, uint32_t(colour) << FieldShift(kW1Foreground)));
    NoteColour(d, d.screen.cursorRow, uint32_t(colour));
}

void SerialBackground(Decoder& d, int colour)
{
    SerialRun(d, kMarkBackground, InW1(kW1Background, uint32_t(colour) << FieldShift(kW1Background)));
    NoteColour(d, d.screen.cursorRow, uint32_t(colour));
}

void SerialFlashBits(Decoder& d, uint32_t bits) { SerialToRowEnd(d, d.screen.cursorColumn, InW2(kFlashBits, bits)); }

void SerialSizeCode(Decoder& d, int size)
{
    DecoderScreen& s = d.screen;
    // An enlarged size, double width included, on the last row of the scrolling area scrolls the
    // area first. The cursor then goes up a row, so that a lower half still falls inside the area.
    if (size != SIZE_NORMAL && s.cursorRow == s.scrollBottom && !CellProtected(s.cells[s.cursorRow][s.cursorColumn])) {
        ScrollArea(d, true);
        if (s.cursorRow > 0) --s.cursorRow;
    }
    SerialSize(d, s.cursorRow, s.cursorColumn, size);
}

// What the position of a serial attribute shows: a space, or the held mosaic.
void AttributePosition(Decoder& d)
{
    DecoderScreen& s = d.screen;
    const int row = s.cursorRow, column = s.cursorColumn;
    if (!Writable(d, s.cells[row][column])) return;
    CharChoice shown{0x20, SET_PRIMARY, 0};
    if (s.holdMosaic) shown = {s.lastCode, s.lastCode == 0x7F ? int(SET_PRIMARY) : int(s.lastSet), 0};
    StoreChar(d, row, column, shown);
}

void SerialEffect(Decoder& d, uint8_t code)
{
    DecoderScreen& s = d.screen;
    switch (code) {
    case FSH: SerialFlashBits(d, (s.flashTemplate & kW2FlashRate) | kFlashMode1); return;
    case STD: return;
    case EBX:
    case SBX: SerialToRowEnd(d, s.cursorColumn, InW2(kW2Box, code == SBX ? kW2Box : 0)); return;
    case CDY: SerialRun(d, kMarkConceal, InW2(kW2Concealed, kW2Concealed)); return;
    case SPL:
    case STL: SerialRun(d, kMarkUnderline, InW1(kW1Underline, code == STL ? kW1Underline : 0)); return;
    case BBD: SerialBackground(d, s.colourTableNumber * 8); return;
    case NBD: SerialBackground(d, CellForeground(s.cells[s.cursorRow][s.cursorColumn])); return;
    case HMS: s.holdMosaic = 1; return;
    case RMS: s.holdMosaic = 0; return;
    default: break;
    }
    if (code >= NSZ && code <= DBS) {
        SerialSizeCode(d, code - NSZ);
    } else if (IsMosaicColour(code)) {
        SwitchToSerialMosaic(d);
        SerialForeground(d, ColourOfCode(d, code));
    } else {
        RestoreMosaicGL(d);
        SerialForeground(d, ColourOfCode(d, code));
    }
}

void ConcealOffRun(Decoder& d) { SerialRun(d, kMarkConceal, InW2(kW2Concealed, 0)); }

// CSI 0x30 0x41: inverted flash.
void InvertedFlash(Decoder& d)
{
    DecoderScreen& s = d.screen;
    s.flashTemplate = uint16_t((s.flashTemplate & ~kW2FlashMode) | kFlashMode2);
    if (s.parallelMode) {
        s.flashTemplate = uint16_t(s.flashTemplate & ~kW2FlashRate);
        s.parFlashPhase = 0;
        s.parFlash = 1;
        return;
    }
    // Serial mode writes the template's bits into the row at once, and the sequence takes up a
    // position like a serial attribute.
    SerialFlashBits(d, s.flashTemplate & kFlashBits);
    AdvanceColumn(d);
}

// CSI 0x31 to 0x34 0x41: flash rate or phase value v.
void FlashRate(Decoder& d, int v)
{
    DecoderScreen& s = d.screen;
    s.flashTemplate = uint16_t(WithField(s.flashTemplate, kW2FlashRate, uint32_t(v)));
    if (s.parallelMode) {
        s.parFlash = 1;
        s.parFlashPhase = uint16_t(v);
        return;
    }
    const uint32_t rowFlash = GetField(s.cells[s.cursorRow][s.cursorColumn].w2, kW2RowFlash);
    // A flash mode already in the cursor's cell is kept, so changing the rate does not undo an
    // inverted flash; a cell without one gets mode 1.
    s.flashTemplate = uint16_t(WithField(s.flashTemplate, kW2FlashMode, rowFlash ? rowFlash : 1));
    SerialFlashBits(d, s.flashTemplate & kFlashBits);
    // Cleared so that a later serial flash code does not pick up this rate.
    s.flashTemplate = 0;
    AdvanceColumn(d);
}

// CSI 0x35 and 0x36 0x41: incremental or decremental flash phases.
void FlashPhases(Decoder& d, bool incremental)
{
    DecoderScreen& s = d.screen;
    if (s.parallelMode) {
        s.parFlash = 1;
        s.flashPhaseSelector = incremental ? 1 : 2;
        s.parFlashPhase = 1;
        return;
    }
    const int row = s.cursorRow, first = s.cursorColumn;
    if (!CellProtected(s.cells[row][first])) {
        for (int column = first; column <= s.lastColumn; ++column) {
            ScreenCell& cell = s.cells[row][column];
            // Phases repeat every three cells, counted from the cursor: 1, 2, 3, 1 when
            // incremental and 3, 2, 1, 3 when decremental. Cells that do not flash yet are given
            // flash mode 1 below.
            const int step = (column - first) % 3;
            SetW2(cell, kW2FlashPhase, uint32_t(incremental ? step + 1 : 3 - step));
            if (GetField(cell.w2, kW2RowFlash) == 0) SetW2(cell, kW2RowFlash, 1);
        }
    }
    AdvanceColumn(d);
}

CsiResult FlashSequence(Decoder& d, uint8_t p)
{
    switch (p) {
    case 0x30: InvertedFlash(d); return CSI_DONE;
    case 0x31:
    case 0x32: FlashRate(d, 1); return CSI_DONE;
    case 0x33: FlashRate(d, 2); return CSI_DONE;
    case 0x34: FlashRate(d, 3); return CSI_DONE;
    case 0x35: FlashPhases(d, true); return CSI_DONE;
    case 0x36: FlashPhases(d, false); return CSI_DONE;
    default: return CSI_NONE;
    }
}

// The row colour shows through the cells that have no background of their own; forms paint
// their input fields first and give the row its colour afterwards, and the fields stay. The marks
// are looked at one by one only from the first that holds a background mark. The cells it shows
// through are drawn again where it changed.
void MarkRowBackgrounds(Decoder& d, int row, bool recoloured)
{
    DecoderScreen& s = d.screen;
    constexpr uint32_t kRowBackground = WithField(0, kW1Background, 8);
    const ScreenCell* const cells = s.cells[row];
    for (int column = NextMarkedColumn(s.marks[row], 0, kPageColumns, kMarkBackground); column < kPageColumns; ++column)
        if ((cells[column].w1 & kW1Background) == kRowBackground) s.marks[row][column] &= ~kMarkBackground;
    if (!recoloured) return;
    // Only the columns the page shows are drawn: a change of format draws the whole page.
    constexpr uint32_t kDrawn = kW1Background | kW1Covered;
    const int end = s.lastColumn < kPageColumns ? s.lastColumn + 1 : kPageColumns;
    const uint64_t low = CellsWhereW1(cells, end < 64 ? end : 64, kDrawn, kRowBackground);
    const uint64_t high = end > 64 ? CellsWhereW1(cells + 64, end - 64, kDrawn, kRowBackground) : 0;
    d.rows.dirty[row] |= RowColumns(high) << 64 | RowColumns(low);
}

template <typename F>
void ForUnprotectedInRow(Decoder& d, int row, F change)
{
    DecoderScreen& s = d.screen;
    for (int column = 0; column <= s.lastColumn; ++column) {
        ScreenCell& cell = s.cells[row][column];
        // Protection holds here even during a service break, unlike in the serial runs.
        if (!CellProtected(cell)) change(cell, column);
    }
}

void RowUnderline(Decoder& d, int row, bool on)
{
    ForUnprotectedInRow(d, row, [on](ScreenCell& c, int) { SetW1Flag(c, kW1Underline, on); });
    for (int column = 0; column < kPageColumns; ++column) d.screen.marks[row][column] &= ~kMarkUnderline;
}

void RowForeground(Decoder& d, int row, int colour)
{
    DecoderScreen& s = d.screen;
    if (colour == 8) colour = s.rowColour[row];
    ForUnprotectedInRow(d, row, [&d, colour, row](ScreenCell& c, int column) {
        SetW1(c, kW1Foreground, uint32_t(colour));
        d.screen.marks[row][column] &= ~kMarkForeground;
        if (CellCovered(c))
            NoteCell(d, row, c);
        else
            CellWritten(d, row, column);
    });
}

}  // namespace

bool SerialC1(Decoder& d, uint8_t code, uint8_t lookAhead)
{
    DecoderScreen& s = d.screen;
    if (s.serviceBreak && (IsMosaicColour(code) || code == HMS || code == RMS)) return false;
    SerialEffect(d, code);
    AttributePosition(d);
    // Enlarged cells of the row have their sizes applied again now; a row of normal cells is
    // handed over as damage with the next row change or the end of the chunk.
    if (RowMayHoldEnlarged(d, s.cursorRow)) DamageRow(d, s.cursorRow);
    if (lookAhead == APB) return true;
    AdvanceColumn(d);
    return false;
}

void ParallelNonColour(Decoder& d, uint8_t code)
{
    DecoderScreen& s = d.screen;
    switch (code) {
    case FSH:
        s.parFlash = 1;
        s.flashTemplate = uint16_t((s.flashTemplate & ~kFlashBits) | kFlashMode1);
        s.parFlashPhase = 0;
        return;
    case STD:
        s.parFlash = 0;
        s.flashTemplate = uint16_t(s.flashTemplate & ~kW2FlashMode);
        s.flashPhaseSelector = 255;
        s.parFlashPhase = 0;
        return;
    case EBX: s.parBox = 0; return;
    case SBX: s.parBox = 1; return;
    case CDY: s.parConceal = 1; return;
    case SPL: s.parUnderline = 0; return;
    case STL: s.parUnderline = 1; return;
    case NPO: s.parInverted = 0; return;
    case IPO: s.parInverted = 1; return;
    case TRB: s.parBackground = 8; return;
    case STC: s.parConceal = 0; return;
    default: break;
    }
    if (code >= NSZ && code <= DBS)
        s.parSize = uint16_t(code - NSZ);
    else if (code >= MOSAIC_BLACK)
        s.parBackground = uint16_t(ColourOfCode(d, code));
    else
        s.parForeground = uint16_t(ColourOfCode(d, code));
}

void SerialSize(Decoder& d, int row, int fromColumn, int size)
{
    DecoderScreen& s = d.screen;
    const int last = HasDoubleWidth(size) ? s.lastColumn - 1 : s.lastColumn;
    const int count = last + 1 - fromColumn;
    // Normal size in a row of normal cells changes none of them: they are only drawn again.
    if (size == SIZE_NORMAL && !RowMayHoldEnlarged(d, row) && !AnyProtected(d, row, fromColumn, count)) {
        if (count > 0) MarkDirtyColumns(d, row, fromColumn, size_t(count));
    } else {
        for (int column = fromColumn; column <= last; ++column)
            if (Writable(d, s.cells[row][column])) SetCellSize(d, row, column, size);
    }
    DamageRow(d, row);
    if (row + 1 <= s.lastRow) DamageRow(d, row + 1);
}

// Z from 0x58 up would reach past the last colour table; the index stays in it.
void FullScreenAttribute(Decoder& d, uint8_t z)
{
    // With table 2, Z of 0x53 gives 3 + 16 = 19; 0x5E gives colour 0 whatever the table.
    SetFullScreenColour(d, z == 0x5E ? 0 : ((z & 0x0F) + d.screen.colourTableNumber * 8) % kColourEntries);
}

void FullRowAttribute(Decoder& d, uint8_t z, int row)
{
    DecoderScreen& s = d.screen;
    const int table = s.colourTableNumber * 8;
    if (z >= 0x40 && z <= 0x47) {
        RowForeground(d, row, table + (z & 0x3F));
    } else if (z == 0x48 || z == 0x49) {
        ForUnprotectedInRow(d, row, [z](ScreenCell& c, int) { SetW2(c, kW2RowFlash, z == 0x48 ? 1 : 0); });
        DamageWholeRows(d, 1u << row);  // flash, box and underline leave their cells unmarked
    } else if (z == 0x4A || z == 0x4B) {
        for (int column = 0; column <= s.lastColumn; ++column) SetW2Flag(s.cells[row][column], kW2Box, z == 0x4B);
        DamageWholeRows(d, 1u << row);
    } else if (z >= 0x4C && z <= 0x4F) {
        SerialSize(d, row, 0, z - 0x4C);
    } else if ((z >= 0x50 && z <= 0x57) || z == 0x5E) {
        const uint8_t colour = uint8_t(z == 0x5E ? 8 : (z & 0x0F) + table);
        const bool recoloured = s.rowColour[row] != colour;
        s.rowColour[row] = colour;
        MarkRowBackgrounds(d, row, recoloured);
    } else if (z == 0x58 || z == 0x5A || z == 0x59) {
        RowUnderline(d, row, z != 0x59);
        DamageWholeRows(d, 1u << row);
    }
    DamageRow(d, row);
}

CsiResult CsiAttribute(Decoder& d, uint8_t p, uint8_t f)
{
    DecoderScreen& s = d.screen;
    if (p == 0x42) {
        s.parConceal = 0;
        if (!s.parallelMode) {
            ConcealOffRun(d);
            AdvanceColumn(d);
        }
        return CSI_DONE_AGAIN;
    }
    if (f == 0x41) return FlashSequence(d, p);
    if (p == 0x32 && (f == 0x53 || f == 0x54)) {
        if (!s.parallelMode) AdvanceColumn(d);
        return CSI_DONE;
    }
    return CSI_NONE;
}

void SelectC1(Decoder& d, uint8_t y)
{
    DecoderScreen& s = d.screen;
    if (y == 0x40) {
        // Saved only when parallel mode is left, so a repeated 0x40 does not replace the saved
        // state with serial values.
        if (s.parallelMode) SaveContext(d);
        s.parallelMode = 0;
    } else if (y == 0x41) {
        if (!s.parallelMode) {
            s.parFlash = s.savedContext[CTX_FLASH];
            s.implicitScrollOff = s.savedContext[CTX_IMPLICIT_SCROLL_OFF];
            // Only the low byte was saved; the high byte stays as serial mode left it.
            s.flashTemplate = uint16_t((s.flashTemplate & 0xFF00u) | s.savedContext[CTX_TEMPLATE]);
        }
        s.parallelMode = 1;
        RestoreMosaicGL(d);
    }
}

}  // namespace kvd
