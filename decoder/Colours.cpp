#include "decoder/Colours.h"

#include <algorithm>

#include "decoder/CeptParser.h"
#include "decoder/DecoderScreen.h"
#include "decoder/DecoderSink.h"
#include "decoder/DecoderWork.h"
#include "decoder/PageDamage.h"

namespace kvd {

namespace {

constexpr Rgb kFullColours[8] = {{0, 0, 0},   {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                 {0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
constexpr Rgb kHalfColours[8] = {{0, 0, 0},   {127, 0, 0},   {0, 127, 0},   {127, 127, 0},
                                 {0, 0, 127}, {127, 0, 127}, {0, 127, 127}, {127, 127, 127}};
constexpr uint8_t kDclutHeader[] = {0x20, 0x35, 0x40};
constexpr uint32_t kAllFrom16 = 0xFFFF0000u;

Rgb DefaultColour(int index) { return index >= 8 && index < 16 ? kHalfColours[index & 7] : kFullColours[index & 7]; }

// Each of the three components takes two bits of each byte of a pair.
int Component(uint8_t b1, uint8_t b2, int high, int low)
{
    const int v = ((b1 >> high) & 1) << 3 | ((b1 >> low) & 1) << 2 | ((b2 >> high) & 1) << 1 | ((b2 >> low) & 1);
    return v == 0 ? 0 : v * 16 + 15;
}

// 1 for a cell whose foreground or background is one of the entries of a mask (bit i: entry i):
// for each foreground, the backgrounds that make a cell a user, which are all of them where the
// foreground is one of the entries.
class ColourUsers {
public:
    explicit ColourUsers(uint32_t entries)
    {
        for (int f = 0; f < kColourEntries; ++f) byForeground_[f] = ((entries >> f) & 1) ? ~0u : entries;
    }
    uint32_t operator()(const ScreenCell& cell) const
    {
        return (byForeground_[CellForeground(cell)] >> CellBackground(cell)) & 1;
    }

private:
    uint32_t byForeground_[kColourEntries];
};

uint32_t HoldsFourColourDrcs(const ScreenCell& cell)
{
    const int n = CellCode(cell) - 0x20;
    return CellSet(cell) == SET_DRCS && n >= 0 && Screen().drcs[n].depth == 2;
}

bool AnyFourColourDrcs()
{
    for (const DrcsCharacter& c : Screen().drcs)
        if (c.depth == 2) return true;
    return false;
}

// Every cell of the page for which uses gives 1 becomes dirty, and its row damage. The test and
// the mark go without a branch: the scan runs over every cell of the page.
template <typename F>
void RedrawCellsWhere(F uses)
{
    DecoderScreen& s = Screen();
    for (int row = 0; row <= s.lastRow && row < kPageRows; ++row) {
        uint32_t any = 0;
        for (ScreenCell& cell : s.cells[row]) {
            const uint32_t hit = uses(cell);
            cell.w1 |= hit << FieldShift(kW1Dirty);
            any |= hit;
        }
        if (any) DamageRow(row);
    }
}

void EndDclutUnit()
{
    Sink().dclutChanged();
    RedrawFourColourDrcs();
    SkipToUs();
}

// An entry defined with the colour it already has changes no cell: its users are not redrawn.
bool Redefine(int index, Rgb colour)
{
    const Rgb before = ColourEntry(index);
    SetColourEntry(index, colour);
    return before.red != colour.red || before.green != colour.green || before.blue != colour.blue;
}

void ResetColoursUnit()
{
    uint32_t changed = 0;
    for (int i = 0; i < kColourEntries; ++i)
        if (Redefine(i, DefaultColour(i))) changed |= 1u << i;
    Sink().colourTableChanged();
    RedrawColourUsers(changed & kAllFrom16);
    for (int i = 0; i < 4; ++i) Screen().dclut[i] = uint16_t(i);
    Sink().dclutChanged();
    RedrawFourColourDrcs();
}

}  // namespace

void ResetColourTable()
{
    for (int i = 0; i < kColourEntries; ++i) SetColourEntry(i, DefaultColour(i));
}

Rgb ColourEntry(int index)
{
    const uint8_t* e = Screen().colourTable[index];
    return {e[2], e[1], e[0]};
}

void SetColourEntry(int index, Rgb colour)
{
    uint8_t* e = Screen().colourTable[index];
    e[0] = colour.blue;
    e[1] = colour.green;
    e[2] = colour.red;
    e[3] = 0;
}

void SetFullScreenColour(int index)
{
    DecoderScreen& s = Screen();
    const bool changed = s.fullScreenColour != index;
    s.fullScreenColour = uint16_t(index);
    for (int row = 0; row <= s.lastRow && row < kRowColours; ++row) s.rowColour[row] = uint8_t(index);
    if (changed) Sink().paintBackground(index);
}

void RedrawColourUsers(uint32_t entries)
{
    if (entries) RedrawCellsWhere(ColourUsers(entries));
}

void RecolourChangedEntries()
{
    const uint32_t entries = Work().changedColours;
    Work().changedColours = 0;
    if (entries) RedrawColourUsers(entries);
}

void RedrawFourColourDrcs()
{
    if (AnyFourColourDrcs()) RedrawCellsWhere(HoldsFourColourDrcs);
}

void ColourUnit(uint8_t y)
{
    DecoderScreen& s = Screen();
    if (y == 0x20) {
        Next(RP_COLOUR_HEADER);
    } else if (y == 0x21) {
        ResetColoursUnit();
        Next(RP_COLOUR_RESET_BYTE);
    } else if (y >= 0x30 && s.colourDefMode == 0) {
        s.colourDefIndex = y & 3;
        Next(RP_DCLUT_DATA);
    } else if (y >= 0x30 && y <= 0x33) {
        Next(RP_COLOUR_START);
    } else {
        SkipToUs();
    }
}

void ReadColourHeader(uint8_t b)
{
    DecoderScreen& s = Screen();
    if (b == 0x22) {
        s.colourDefMode = 0;
        Work().dclutMatched = 0;
        Next(RP_DCLUT_HEADER);
        return;
    }
    s.colourDefMode = 1;
    Again(RP_MAIN);
}

void ReadDclutHeader(uint8_t b)
{
    int& matched = Work().dclutMatched;
    if (b != kDclutHeader[matched]) {
        SkipToUsAfter();
        return;
    }
    if (++matched == int(sizeof kDclutHeader)) SkipToUs();
}

void ReadColourResetByte(uint8_t) { SkipToUs(); }

void ReadColourStart(uint8_t b)
{
    if (b < 0x30 || b > 0x39) {
        SkipToUs();
        return;
    }
    const int first = (Screen().history[0] & 0x0F) * 10 + (b & 0x0F);
    Screen().colourDefIndex = uint16_t(std::min(first, kColourEntries - 1));
    Next(RP_COLOUR_B1);
}

void ReadColourB1(uint8_t b)
{
    if (b >= 0x30 && b <= 0x7F) {
        Next(RP_COLOUR_B2);
        return;
    }
    RecolourChangedEntries();
    SkipToUs();
}

void ReadColourB2(uint8_t b)
{
    if (b < 0x30 || b > 0x7F) {
        RecolourChangedEntries();
        SkipToUs();
        return;
    }
    DecoderScreen& s = Screen();
    const uint8_t b1 = s.history[0];
    const int index = s.colourDefIndex;
    const Rgb colour{uint8_t(Component(b1, b, 5, 2)), uint8_t(Component(b1, b, 4, 1)), uint8_t(Component(b1, b, 3, 0))};
    const bool changed = Redefine(index, colour);
    Sink().colourTableChanged();
    // The cells of all entries a unit defines are found in one pass when it ends.
    if (changed) Work().changedColours |= 1u << index;
    s.colourDefIndex = uint16_t(index + 1);
    if (index + 1 >= kColourEntries) {
        RecolourChangedEntries();
        SkipToUs();
    } else {
        Next(RP_COLOUR_B1);
    }
}

void ReadDclutData(uint8_t b)
{
    DecoderScreen& s = Screen();
    if (b >= 0x40 && b <= 0x5F) {
        s.dclut[s.colourDefIndex & 3] = b & 0x1F;
        if (++s.colourDefIndex >= 4) EndDclutUnit();
        return;
    }
    if ((b >= 0x20 && b <= 0x3F) || (b >= 0x60 && b <= 0x7F)) return;
    EndDclutUnit();
}

}  // namespace kvd
