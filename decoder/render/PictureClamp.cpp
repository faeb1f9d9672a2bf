// What a picture from outside may hold is brought into range field by field. The choices: a last
// row other than 19 or 23 becomes 19 and a last column other than 39 or 79 becomes 39 (as the
// format table reads such values); positions beyond the page go to its last row and column; a
// scrolling area that does not lie inside the page is removed; colour indices keep their low five
// bits; set types the model does not have become the primary set; a DRCS record of an unknown
// shape becomes undefined. Cells are left as they come: whatever their bits, drawing them and
// reading their text stays inside the model.
#include <cstring>

#include "decoder/DecoderScreen.h"
#include "decoder/render/DecoderPicture.h"

namespace kvd {

namespace {

constexpr int kMaxDrcsCharacter = kDrcsRecords - 1;
constexpr int kSerialGl = 4;

bool KnownSet(int set)
{
    return set == SET_PRIMARY || set == SET_MOSAIC || set == SET_SUPPLEMENTARY || set == SET_MOSAIC3 || set == SET_DRCS;
}

uint16_t KnownSetOr0(uint16_t set) { return KnownSet(set) ? set : uint16_t(SET_PRIMARY); }

uint16_t Colour(uint16_t index) { return index & 31; }

uint16_t ColourOrDefault(uint16_t index) { return index == kColourDefault ? index : Colour(index); }

template <typename T>
T AtMost(T value, int limit)
{
    return value > limit ? T(limit) : value;
}

void ClampFormat(DecoderScreen& s)
{
    if (s.lastRow != 23) s.lastRow = 19;
    if (s.lastColumn != 79) s.lastColumn = 39;
    s.cursorRow = AtMost(s.cursorRow, s.lastRow);
    s.cursorColumn = AtMost(s.cursorColumn, s.lastColumn);
    const bool areaInside = s.scrollTop <= s.scrollBottom && s.scrollBottom <= s.lastRow;
    if (!areaInside) s.scrollTop = s.scrollBottom = kNoScrollRow;
    s.breakSave[BRK_ROW] = AtMost(s.breakSave[BRK_ROW], s.lastRow);
    s.breakSave[BRK_COLUMN] = AtMost(s.breakSave[BRK_COLUMN], s.lastColumn);
}

void ClampColours(DecoderScreen& s)
{
    s.fullScreenColour = Colour(s.fullScreenColour);
    s.parForeground = ColourOrDefault(s.parForeground);
    s.parBackground = ColourOrDefault(s.parBackground);
    s.colourTableNumber &= 3;
    s.breakSave[BRK_COLOUR_TABLE] &= 3;
    s.colourDefIndex = AtMost(s.colourDefIndex, kColourEntries - 1);
    for (uint8_t& c : s.rowColour) c &= 31;
    for (int i = 0; i < 4; ++i) s.dclut[i] &= 31;  // words of the packed image: by index, not by reference
}

void ClampSets(DecoderScreen& s)
{
    for (int g = 0; g < 4; ++g) s.designation[g] = KnownSetOr0(s.designation[g]);
    for (int g = BRK_G0; g <= BRK_G3; ++g) s.breakSave[g] = KnownSetOr0(s.breakSave[g]);
    s.gl = AtMost(s.gl, kSerialGl);
    s.gr &= 3;
    s.breakSave[BRK_GL] = AtMost(s.breakSave[BRK_GL], kSerialGl);
    s.breakSave[BRK_GR] &= 3;
    s.singleShiftSavedGL = AtMost(s.singleShiftSavedGL, kSerialGl);
    if (s.mosaicSavedGL != kNoSavedGl) s.mosaicSavedGL &= 3;
    s.lastSet = KnownSetOr0(s.lastSet);
    s.stringBuffer[sizeof s.stringBuffer - 1] = 0;
}

bool KnownShape(const DrcsCharacter& d)
{
    const bool rows = d.rows == 12 || d.rows == 10 || d.rows == 6 || d.rows == 5;
    const bool width = d.width == 12 || d.width == 6;
    const bool depth = d.depth == 1 || d.depth == 2 || d.depth == 4;
    return rows && width && depth;
}

void ClampDrcs(DecoderScreen& s)
{
    for (DrcsCharacter& d : s.drcs)
        if (!KnownShape(d)) std::memset(&d, 0, sizeof d);
    s.drcsCharacter = AtMost(s.drcsCharacter, kMaxDrcsCharacter);
    s.drcsBytesPerPlane = AtMost(s.drcsBytesPerPlane, kDrcsPlaneBytes);
    s.drcsRowsDone = AtMost(s.drcsRowsDone, kDrcsPlaneBytes / 2);
    for (uint8_t& p : s.drcsPlaneCopySource) p &= 3;
}

}  // namespace

void ClampPictureFields()
{
    DecoderScreen& s = Screen();
    ClampFormat(s);
    ClampColours(s);
    ClampSets(s);
    ClampDrcs(s);
}

}  // namespace kvd
