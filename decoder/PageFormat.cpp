/*
 * Carries out the control sequences that set up the page rather than fill it, by changing fields
 * of the screen and then having the touched rows drawn or marked as damaged. Units end by choosing
 * the next reader: Next after a byte that was used up, Again for one the main state must read
 * itself. A unit's last byte may come through a second entry point (ReadFormatP, ReadResetR).
 * StartServiceBreak and EndServiceBreak share breakSave, and the flag set between them also stops
 * ProtectRow.
 */
#include "decoder/PageFormat.h"

#include <algorithm>

#include "decoder/AnsiMode.h"
#include "decoder/Attributes.h"
#include "decoder/CellSweep.h"
#include "decoder/CeptCodes.h"
#include "decoder/CharacterSets.h"
#include "decoder/Decoder.h"
#include "decoder/DecoderEvents.h"
#include "decoder/DecoderScreen.h"
#include "decoder/DecoderSink.h"
#include "decoder/DecoderWork.h"
#include "decoder/PageDamage.h"
#include "decoder/RowSummaries.h"
#include "decoder/Scrolling.h"

namespace kvd {

namespace {

struct PageFormat {
    uint8_t code;
    int lastColumn, lastRow;
};

// 0x71 is a format here and also kWrapOff. Right after US 0x2D this table is searched first, so
// the byte gives 40 columns by 20 rows; after a format code only LineWrapByte reads it, and it
// turns wrapping off.
constexpr PageFormat kFormats[] = {
    {FORMAT_40X24, 39, 23}, {FORMAT_40X20, 39, 19}, {0x71, 39, 19}, {FORMAT_80X24, 79, 23}, {FORMAT_80X20, 79, 19},
};

constexpr uint8_t kWrapOn = 0x70, kWrapOff = 0x71;

const PageFormat* FindFormat(uint8_t f)
{
    for (const PageFormat& format : kFormats)
        if (format.code == f) return &format;
    return nullptr;
}

void SetLastRow(Decoder& d, int lastRow)
{
    DecoderScreen& s = d.screen;
    const bool changed = s.lastRow != lastRow;
    s.lastRow = uint16_t(lastRow);
    // The cursor never stays on a row the page no longer shows.
    if (s.cursorRow > s.lastRow) s.cursorRow = s.lastRow;
    // The rows stand elsewhere in the window now (they are counted from its bottom).
    if (changed) RepaintBackground(d, s.fullScreenColour);
    // Posted even when the row count stayed the same, so a repeated format definition gives an
    // event too.
    PostDecoderEvent(d, DEC_MSG_FORMAT);
}

void LineWrapByte(Decoder& d, uint8_t p)
{
    if (p == kWrapOn || p == kWrapOff) {
        d.screen.autoWrap = p == kWrapOn;
        Next(d, RP_MAIN);
    } else {
        Again(d, RP_MAIN);
    }
}

// GL and GR hold indices into the four designations: bytes below 0x80 take G0, the primary set,
// and those from 0x80 on take G2, the supplementary one.
void StandardSets(Decoder& d)
{
    DecoderScreen& s = d.screen;
    SetDesignations(d, SET_PRIMARY, SET_MOSAIC, SET_SUPPLEMENTARY, SET_MOSAIC3);
    s.gl = 0;
    s.gr = 2;
}

void FullReset(Decoder& d, bool parallel)
{
    DecoderScreen& s = d.screen;
    AttributeReset(d);
    s.parallelMode = parallel;
    s.scrollTop = kNoScrollRow;
    s.scrollBottom = kNoScrollRow;
    StandardSets(d);
    if (d.work.ansiMode) LeaveAnsiMode(d);
    // A 20-row page gets its 24 rows back before the cells are blanked and the background is
    // repainted.
    if (s.lastRow == 19) s.lastRow = 23;
    BlankAllCells(d);
    for (int row = 0; row <= 23; ++row) s.rowColour[row] = 8;
    SaveContext(d);
    RepaintBackground(d, 0);
}

// A row and the one above it: tall characters are drawn otherwise above a protected row and on its
// edge (outside a service break).
uint32_t AroundProtection(int row) { return (3u << row) >> 1; }

// The service break starts or ends: the rows around protected rows are drawn anew.
void DamageAroundProtectedRows(Decoder& d)
{
    const DecoderScreen& s = d.screen;
    uint32_t rows = 0;
    // Each round takes the lowest row and clears its bit. The summary may name a row without
    // protected cells, so the cells are looked at as well. Row 5 adds bits 4 and 5 (0x30); row 0
    // has no row above and adds bit 0 alone.
    for (uint32_t candidates = d.rows.protectedCells & ShownRows(d); candidates; candidates &= candidates - 1) {
        const int row = __builtin_ctz(candidates);
        if (std::any_of(s.cells[row], s.cells[row] + s.lastColumn + 1, CellProtected)) rows |= AroundProtection(row);
    }
    DamageWholeRows(d, rows);
}

void EndServiceBreak(Decoder& d)
{
    DecoderScreen& s = d.screen;
    SetDesignations(d, s.breakSave[BRK_G0], s.breakSave[BRK_G1], s.breakSave[BRK_G2], s.breakSave[BRK_G3]);
    s.parallelMode = s.breakSave[BRK_PARALLEL];
    s.gl = s.breakSave[BRK_GL];
    s.gr = s.breakSave[BRK_GR];
    // The page may have become smaller during the break: a saved row 22 on a page that now ends at
    // row 19 turns into row 0 instead of lying outside.
    s.cursorRow = s.breakSave[BRK_ROW] <= s.lastRow ? s.breakSave[BRK_ROW] : 0;
    s.cursorColumn = s.breakSave[BRK_COLUMN] <= s.lastColumn ? s.breakSave[BRK_COLUMN] : 0;
    s.colourTableNumber = s.breakSave[BRK_COLOUR_TABLE];
    s.flashTemplate = s.breakSave[BRK_TEMPLATE];
    SaveContext(d);
    s.holdMosaic = 0;
    s.serviceBreak = 0;
    DamageAroundProtectedRows(d);
}

void ResetWithoutClearing(Decoder& d, bool parallel)
{
    DecoderScreen& s = d.screen;
    // The break ends first, which brings back its cursor, colour table and flash template; the
    // sets and the mode it restores are then replaced by the ones of the reset.
    if (s.serviceBreak) EndServiceBreak(d);
    StandardSets(d);
    s.parallelMode = parallel;
    SaveContext(d);
    s.holdMosaic = 0;
    s.serviceBreak = 0;
}

// Returns whether R was used up.
bool StartServiceBreak(Decoder& d, uint8_t r)
{
    DecoderScreen& s = d.screen;
    // Saving has to come before StandardSets, which overwrites the designations, GL and GR.
    for (int g = 0; g < 4; ++g) s.breakSave[BRK_G0 + g] = s.designation[g];
    s.breakSave[BRK_PARALLEL] = s.parallelMode;
    s.breakSave[BRK_GL] = s.gl;
    s.breakSave[BRK_GR] = s.gr;
    s.breakSave[BRK_ROW] = s.cursorRow;
    s.breakSave[BRK_COLUMN] = s.cursorColumn;
    s.breakSave[BRK_COLOUR_TABLE] = s.colourTableNumber;
    s.breakSave[BRK_TEMPLATE] = s.flashTemplate;
    StandardSets(d);
    s.parallelMode = 0;
    // With a byte outside this range the sets and the serial mode stay as just set, but no break
    // starts, and the caller has the byte read again.
    if (r < 0x40 || r > 0x7E) return false;
    s.colourTableNumber = 0;
    s.holdMosaic = 0;
    const int row = (r & 0x3F) - 1;
    // R counts rows from 1 in its low six bits: 0x45 gives row 4. 0x40 gives -1 and so row 0, as
    // does a row below the page, such as 0x58 (row 23) with 20 rows.
    s.cursorRow = uint16_t(row >= 0 && row <= s.lastRow ? row : 0);
    s.cursorColumn = 0;
    RestoreMosaicGL(d);
    s.serviceBreak = 1;
    DamageAroundProtectedRows(d);
    return true;
}

int Digit(uint8_t b) { return b - 0x30; }

}  // namespace

int DoFormDef(Decoder& d, uint8_t f)
{
    const PageFormat* format = FindFormat(f);
    if (!format) return 0;
    DecoderScreen& s = d.screen;
    // At an unchanged width the attributes and the layout are left alone, and only the row count
    // is applied.
    if (s.lastColumn != format->lastColumn) {
        s.lastColumn = uint16_t(format->lastColumn);
        // Kept across AttributeReset, so that a change of width does not lose the full-screen
        // colour.
        const uint16_t fullScreen = s.fullScreenColour;
        AttributeReset(d);
        s.fullScreenColour = fullScreen;
        d.sink.layout.relayout(format->lastColumn + 1);
        DEC_DrawScreen(d);
    }
    SetLastRow(d, format->lastRow);
    return 1;
}

int DoFormDef(uint8_t f) { return DoFormDef(ActiveDecoder(), f); }

void FormatUnit(Decoder& d, uint8_t f)
{
    if (DoFormDef(d, f)) {
        Next(d, RP_FORMAT_P);
        return;
    }
    // A byte that is no format brings back 24 rows at the present width and is then tried as the
    // wrap byte: 0x70 on a 20-row page gives 24 rows with wrapping on.
    if (d.screen.lastRow < 23) SetLastRow(d, 23);
    LineWrapByte(d, f);
}

void ReadFormatP(Decoder& d, uint8_t p) { LineWrapByte(d, p); }

namespace {

// US 0x2F X R; R is read afresh unless the reset used it.
void ResetSequence(Decoder& d, uint8_t x, uint8_t r)
{
    bool used = false;
    switch (x) {
    case 0x41: FullReset(d, false); break;
    case 0x42: FullReset(d, true); break;
    case 0x43: ResetWithoutClearing(d, false); break;
    case 0x44: ResetWithoutClearing(d, true); break;
    case 0x4F: EndServiceBreak(d); break;
    case 0x40: used = StartServiceBreak(d, r); break;
    default: break;
    }
    if (used)
        Next(d, RP_MAIN);
    else
        Again(d, RP_MAIN);
}

}  // namespace

void ResetUnit(Decoder& d, uint8_t x)
{
    if (x == cept::US) {
        DecoderScreen& s = d.screen;
        s.parallelMode = 1;
        // Set in the saved context too, so that restoring it later does not bring serial mode
        // back.
        s.savedContext[CTX_PARALLEL] = 1;
        Again(d, RP_MAIN);
    } else if (const uint8_t* r = TakeWhole(d, 1)) {
        ResetSequence(d, x, *r);
    } else {
        // R has not arrived yet; ReadResetR will find X as the byte before it in the history.
        Next(d, RP_RESET_R);
    }
}

void ReadResetR(Decoder& d, uint8_t r) { ResetSequence(d, HistoryByte(d, 0), r); }

// The definition is read back from the bytes before the final byte: the
// second number, ';', the first number and the CSI that opened it.
void DefineScrollArea(Decoder& d, uint8_t final)
{
    const auto h = [&d](int i) { return HistoryByte(d, i); };
    // No second number: whatever area is in force goes.
    if (final == 'V' && h(0) == ';') {
        RemoveScrollArea(d);
        return;
    }
    // The digits are read backwards, one or two for each number. For CSI 05;20 and the final byte,
    // h(0) and h(1) give bottom 20, the semicolon is h(2), and h(3) and h(4) give top 5.
    int bottom = Digit(h(0)), semicolon = 1;
    if (h(1) != ';') {
        bottom += Digit(h(1)) * 10;
        semicolon = 2;
    }
    int top = Digit(h(semicolon + 1));
    if (h(semicolon + 2) != 0x9B) top += Digit(h(semicolon + 2)) * 10;
    // The first row never scrolls, and an area needs its top above its bottom.
    if (top < 2 || bottom > LastRow(d) || top > bottom) return;
    // The numbers must pass the check above but are not compared with the area in force, which is
    // removed whatever its edges.
    if (final == 'V') {
        RemoveScrollArea(d);
        return;
    }
    // The edges of an area in force go as well.
    RemoveScrollArea(d);
    DecoderScreen& s = d.screen;
    // The sequence counts rows from 1, the screen from 0: 5 and 20 are stored as 4 and 19.
    s.scrollTop = uint16_t(top - 1);
    s.scrollBottom = uint16_t(bottom - 1);
    DrawRowAndNeighbours(d, s.scrollTop);
    DrawRowAndNeighbours(d, s.scrollBottom);
}

bool ScrollOrProtect(Decoder& d, uint8_t p, uint8_t f)
{
    DecoderScreen& s = d.screen;
    if (f == 0x60) {
        switch (p) {
        case 0x30: ScrollArea(d, true); return true;
        case 0x31: ScrollArea(d, false); return true;
        case 0x32: s.implicitScrollOff = 0; return true;
        case 0x33: s.implicitScrollOff = 1; return true;
        default: return false;
        }
    }
    if (p == 0x31 && (f == 0x50 || f == 0x51)) {
        ProtectRow(d, f == 0x50);
        return true;
    }
    return false;
}

void ProtectRow(Decoder& d, bool on)
{
    DecoderScreen& s = d.screen;
    if (s.serviceBreak) return;
    const int row = s.cursorRow, last = s.lastColumn;
    // A row without protected cells that is to have none changes nothing (the most usual case).
    if (!on && !RowMayHoldProtected(d, row)) {
        HandOverRowAndNeighbours(d, row);
        return;
    }
    ChangeCells(s.cells[row], last + 1, InW1(kW1Protected, on ? kW1Protected : 0));
    // Keeps the row summaries in step with the cells just changed; the shortcut above relies on
    // them to skip rows.
    NoteRowProtection(d, row, on);
    DrawRowAndNeighbours(d, row);
}

}  // namespace kvd
