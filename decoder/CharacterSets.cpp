#include "decoder/CharacterSets.h"

#include "decoder/AnsiMode.h"
#include "decoder/Attributes.h"
#include "decoder/CursorMovement.h"
#include "decoder/DecoderScreen.h"
#include "decoder/DecoderWork.h"

namespace kvd {

namespace {

struct SerialMosaicRange {
    int first, last;
    int set;
};

// The serial mosaic translation by the low seven bits of a byte; 0x7F is
// the full block 0x5F.
constexpr SerialMosaicRange kSerialMosaic[] = {
    {0x20, 0x20, SET_PRIMARY},
    {0x21, 0x3F, SET_MOSAIC},
    {0x40, 0x5F, SET_PRIMARY},
    {0x60, 0x7E, SET_MOSAIC},
};

CharChoice SerialMosaic(int code)
{
    for (const SerialMosaicRange& r : kSerialMosaic)
        if (code >= r.first && code <= r.last) return {code, r.set, 0};
    return {0x5F, SET_MOSAIC, 0};
}

int DesignatedSet(int g) { return Screen().designation[g & 3]; }

bool IsLetter(int c) { return (c >= 0x40 && c <= 0x5A) || (c >= 0x61 && c <= 0x7A); }

void WriteSerial(const CharChoice& choice)
{
    DecoderScreen& s = Screen();
    const int row = s.cursorRow, column = s.cursorColumn;
    ScreenCell& cell = s.cells[row][column];
    if (!CellProtected(cell) || s.serviceBreak) {
        StoreChar(cell, choice);
        s.lastCode = uint16_t(choice.code);
        s.lastSet = uint16_t(choice.set);
        if (HasDoubleWidth(CellSizeOf(cell)) && column < s.lastColumn) AdvanceColumn();
    }
    AdvanceColumn();
}

void WriteChoice(const CharChoice& choice)
{
    if (Screen().parallelMode)
        ParallelWriteChar(choice);
    else
        WriteSerial(choice);
}

}  // namespace

CharChoice ChooseChar(uint8_t b)
{
    CharChoice choice{b & 0x7F, SET_PRIMARY, 0};
    if (Work().ansiMode && AnsiTranslate(b, choice)) return choice;
    const DecoderScreen& s = Screen();
    if (s.gl == SET_SERIAL_MOSAIC) return SerialMosaic(b & 0x7F);
    choice.set = DesignatedSet(b >= 0xA0 ? s.gr : s.gl);
    return choice;
}

void WriteChar(uint8_t b, uint8_t mark)
{
    if (IsControl(b)) return;
    CharChoice choice = ChooseChar(b);
    if (mark && Screen().gl != SET_SERIAL_MOSAIC) choice = {b & 0x7F, SET_PRIMARY, mark & 0x0F};
    WriteChoice(choice);
}

bool IsDiacriticalMark(uint8_t b)
{
    const DecoderScreen& s = Screen();
    if (b >= 0xC0 && b <= 0xCF) return DesignatedSet(s.gr) == SET_SUPPLEMENTARY;
    if (b >= 0x40 && b <= 0x4F) return s.gl != SET_SERIAL_MOSAIC && DesignatedSet(s.gl) == SET_SUPPLEMENTARY;
    return false;
}

void ReadDiacritic(uint8_t b)
{
    const uint8_t mark = Work().pendingMark;
    const int c = b & 0x7F;
    if (!IsLetter(c) && c != 0x20) {
        WriteChar(mark, 0);
        Again(RP_MAIN);
        return;
    }
    if (Screen().gl == SET_SERIAL_MOSAIC) {
        CharChoice choice = SerialMosaic(c);
        choice.set = DesignatedSet(choice.set == SET_PRIMARY ? 0 : 1);
        WriteChoice(choice);
    } else if (c == 0x20) {
        WriteChar(mark, 0);
    } else {
        WriteChar(b, mark);
    }
    Next(RP_AFTER_CHAR);
}

void SetDesignations(int g0, int g1, int g2, int g3)
{
    DecoderScreen& s = Screen();
    s.designation[0] = uint16_t(g0);
    s.designation[1] = uint16_t(g1);
    s.designation[2] = uint16_t(g2);
    s.designation[3] = uint16_t(g3);
}

void Designate(int g, uint8_t final)
{
    int set;
    switch (final) {
    case 0x40: set = SET_PRIMARY; break;
    case 0x62: set = SET_SUPPLEMENTARY; break;
    case 0x63: set = SET_MOSAIC; break;
    case 0x64: set = SET_MOSAIC3; break;
    case 0x20: set = SET_DRCS; break;
    default: return;
    }
    Screen().designation[g & 3] = uint16_t(set);
}

void LockingShiftC0(int g)
{
    RestoreMosaicGL();
    Screen().gl = uint16_t(g);
}

bool IsLockingShift(uint8_t code)
{
    return code == 0x6E || code == 0x6F || code == 0x7C || code == 0x7D || code == 0x7E;
}

void LockingShift(uint8_t code)
{
    DecoderScreen& s = Screen();
    switch (code) {
    case 0x6E:
    case 0x6F:
        RestoreMosaicGL();
        s.gl = code == 0x6E ? 2 : 3;
        if (s.designation[0] == SET_SERIAL_MOSAIC) s.designation[0] = SET_PRIMARY;
        break;
    case 0x7E: s.gr = 1; break;
    case 0x7D: s.gr = 2; break;
    case 0x7C: s.gr = 3; break;
    default: break;
    }
}

void SingleShift(int g)
{
    DecoderScreen& s = Screen();
    if (s.gl == g) return;
    s.singleShiftSavedGL = s.gl;
    s.gl = uint16_t(g);
    s.singleShift = 1;
}

void EndSingleShift()
{
    DecoderScreen& s = Screen();
    if (!s.singleShift) return;
    s.gl = s.singleShiftSavedGL;
    s.singleShift = 0;
}

void RestoreMosaicGL()
{
    DecoderScreen& s = Screen();
    if (s.mosaicSavedGL == kNoSavedGl) return;
    s.gl = s.mosaicSavedGL;
    s.mosaicSavedGL = kNoSavedGl;
}

void SwitchToSerialMosaic()
{
    DecoderScreen& s = Screen();
    if (s.gl == SET_SERIAL_MOSAIC) return;
    s.mosaicSavedGL = s.gl;
    s.gl = SET_SERIAL_MOSAIC;
}

}  // namespace kvd
