/*
 * Turns printable bytes into a character code, set and mark and writes the result at the cursor.
 * The shifts and designations change state in d.screen, and ChooseChar consults it for each byte
 * it is given. GL there is either an index 0 to 3 or SET_SERIAL_MOSAIC, which is no index and has
 * to be tested for before a designation is used. ReadDiacritic joins the mark kept in
 * d.work.pendingMark with the byte that follows it.
 */
#include "decoder/CharacterSets.h"

#include "decoder/AnsiMode.h"
#include "decoder/Attributes.h"
#include "decoder/CursorMovement.h"
#include "decoder/Decoder.h"
#include "decoder/DecoderScreen.h"
#include "decoder/DecoderWork.h"
#include "decoder/ParallelChars.h"
#include "decoder/RowSummaries.h"

namespace kvd {

namespace {

int DesignatedSet(Decoder& d, int g) { return d.screen.designation[g & 3]; }

bool IsLetter(int c) { return (c >= 0x40 && c <= 0x5A) || (c >= 0x61 && c <= 0x7A); }

void WriteSerial(Decoder& d, const CharChoice& choice)
{
    DecoderScreen& s = d.screen;
    const int row = s.cursorRow, column = s.cursorColumn;
    const ScreenCell& cell = s.cells[row][column];
    // A protected cell keeps its character unless serviceBreak is set, yet the cursor still moves
    // on by one.
    if (!CellProtected(cell) || s.serviceBreak) {
        StoreChar(d, row, column, choice);
        s.lastCode = uint16_t(choice.code);
        s.lastSet = uint16_t(choice.set);
        // A double-width character takes two columns, so the cursor advances twice, except in the
        // last column, where there is no second one.
        if (HasDoubleWidth(CellSizeOf(cell)) && column < s.lastColumn) AdvanceColumn(d);
    }
    AdvanceColumn(d);
}

void WriteChoice(Decoder& d, const CharChoice& choice)
{
    if (d.screen.parallelMode)
        ParallelWriteChar(d, choice);
    else
        WriteSerial(d, choice);
}

}  // namespace

CharChoice ChooseChar(Decoder& d, uint8_t b)
{
    CharChoice choice{b & 0x7F, SET_PRIMARY, 0};
    if (d.work.ansiMode && AnsiTranslate(d, b, choice)) return choice;
    const DecoderScreen& s = d.screen;
    // Comes before the GR test, so high bytes are translated too: 0xE1 becomes 0x61 in SET_MOSAIC,
    // whatever GR holds.
    if (s.gl == SET_SERIAL_MOSAIC) return SerialMosaic(b & 0x7F);
    choice.set = DesignatedSet(d, b >= 0xA0 ? s.gr : s.gl);
    return choice;
}

void WriteChar(Decoder& d, uint8_t b, uint8_t mark)
{
    if (IsControl(b)) return;
    // A letter with a diacritical mark is one of the primary set, but through the serial mosaic.
    if (mark && d.screen.gl != SET_SERIAL_MOSAIC)
        WriteChoice(d, {b & 0x7F, SET_PRIMARY, mark & 0x0F});
    else
        WriteChoice(d, ChooseChar(d, b));
}

void WriteChars(Decoder& d, const uint8_t* bytes, size_t count, size_t step)
{
    // In ANSI mode each byte has to pass through AnsiTranslate, so the bulk path is left out.
    if (d.screen.parallelMode && !d.work.ansiMode) {
        ParallelWriteChars(d, bytes, count, step);
        return;
    }
    for (size_t i = 0; i < count; ++i) WriteChar(d, bytes[i * step], 0);
}

bool IsDiacriticalMark(Decoder& d, uint8_t b)
{
    const DecoderScreen& s = d.screen;
    if (b >= 0xC0 && b <= 0xCF) return DesignatedSet(d, s.gr) == SET_SUPPLEMENTARY;
    // The designation looked up is meaningless while GL is the serial mosaic; GlHoldsMarks rejects
    // that case itself.
    if (b >= 0x40 && b <= 0x4F) return GlHoldsMarks(s.gl, s.designation[s.gl & 3]);
    return false;
}

void ReadDiacritic(Decoder& d, uint8_t b)
{
    const uint8_t mark = d.work.pendingMark;
    const int c = b & 0x7F;
    // No letter to carry the mark: it is written as a character of its own, and the byte is read
    // again as ordinary input, so a control still acts.
    if (!IsLetter(c) && c != 0x20) {
        WriteChar(d, mark, 0);
        Again(d, RP_MAIN);
        return;
    }
    if (d.screen.gl == SET_SERIAL_MOSAIC) {
        CharChoice choice = SerialMosaic(c);
        // Here the translation only picks between G0 and G1: 0x41 takes the set in G0, 0x61 the
        // one in G1. The mark is dropped.
        choice.set = DesignatedSet(d, choice.set == SET_PRIMARY ? 0 : 1);
        WriteChoice(d, choice);
    } else if (c == 0x20) {
        // The space is used up: mark and space together give one character.
        WriteChar(d, mark, 0);
    } else {
        WriteChar(d, b, mark);
    }
    Next(d, RP_AFTER_CHAR);
}

void SetDesignations(Decoder& d, int g0, int g1, int g2, int g3)
{
    DecoderScreen& s = d.screen;
    s.designation[0] = uint16_t(g0);
    s.designation[1] = uint16_t(g1);
    s.designation[2] = uint16_t(g2);
    s.designation[3] = uint16_t(g3);
}

void Designate(Decoder& d, int g, uint8_t final)
{
    int set;
    switch (final) {
    case 0x40: set = SET_PRIMARY; break;
    case 0x62: set = SET_SUPPLEMENTARY; break;
    case 0x63: set = SET_MOSAIC; break;
    case 0x64: set = SET_MOSAIC3; break;
    case 0x20: set = SET_DRCS; break;
    // An unknown final byte leaves the designation as it was.
    default: return;
    }
    d.screen.designation[g & 3] = uint16_t(set);
}

void LockingShiftC0(Decoder& d, int g)
{
    RestoreMosaicGL(d);
    d.screen.gl = uint16_t(g);
}

void LockingShift(Decoder& d, uint8_t code)
{
    DecoderScreen& s = d.screen;
    switch (code) {
    case 0x6E:
    case 0x6F:
        RestoreMosaicGL(d);
        s.gl = code == 0x6E ? 2 : 3;
        if (s.designation[0] == SET_SERIAL_MOSAIC) s.designation[0] = SET_PRIMARY;
        break;
    case 0x7E: s.gr = 1; break;
    case 0x7D: s.gr = 2; break;
    case 0x7C: s.gr = 3; break;
    default: break;
    }
}

void SingleShift(Decoder& d, int g)
{
    DecoderScreen& s = d.screen;
    // Nothing to shift; the flag stays clear, so EndSingleShift leaves GL alone.
    if (s.gl == g) return;
    s.singleShiftSavedGL = s.gl;
    s.gl = uint16_t(g);
    s.singleShift = 1;
}

void EndSingleShift(Decoder& d)
{
    DecoderScreen& s = d.screen;
    if (!s.singleShift) return;
    s.gl = s.singleShiftSavedGL;
    s.singleShift = 0;
}

void SwitchToSerialMosaic(Decoder& d)
{
    DecoderScreen& s = d.screen;
    // A second switch would save SET_SERIAL_MOSAIC over the set to go back to.
    if (s.gl == SET_SERIAL_MOSAIC) return;
    s.mosaicSavedGL = s.gl;
    s.gl = SET_SERIAL_MOSAIC;
}

}  // namespace kvd
