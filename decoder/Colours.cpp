#include "decoder/Colours.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "decoder/CeptParser.h"
#include "decoder/Decoder.h"
#include "decoder/DecoderScreen.h"
#include "decoder/DecoderSink.h"
#include "decoder/DecoderWork.h"
#include "decoder/Drcs.h"
#include "decoder/PageDamage.h"
#include "decoder/RowSummaries.h"

namespace kvd {

namespace {

constexpr Rgb kFullColours[8] = {{0, 0, 0},   {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                 {0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
constexpr Rgb kHalfColours[8] = {{0, 0, 0},   {127, 0, 0},   {0, 127, 0},   {127, 127, 0},
                                 {0, 0, 127}, {127, 0, 127}, {0, 127, 127}, {127, 127, 127}};
constexpr uint8_t kDclutHeader[] = {0x20, 0x35, 0x40};

constexpr Rgb DefaultColour(int index)
{
    return index >= 8 && index < 16 ? kHalfColours[index & 7] : kFullColours[index & 7];
}

// The colour table as a reset leaves it, entry by entry as the page image holds them.
constexpr auto kDefaultTable = [] {
    std::array<std::array<uint8_t, 4>, kColourEntries> table{};
    for (int i = 0; i < kColourEntries; ++i) {
        const Rgb colour = DefaultColour(i);
        table[size_t(i)] = {colour.blue, colour.green, colour.red, 0};
    }
    return table;
}();
static_assert(sizeof kDefaultTable == sizeof DecoderScreen::colourTable);
static_assert(std::endian::native == std::endian::little, "an entry is written as one word");

// Each of the three components takes two bits of each byte of a pair: red bits 5 and 2, green
// bits 4 and 1, blue bits 3 and 0. For each six bits of a byte, those two bits of each component,
// blue in byte 0, green in byte 1, red in byte 2.
constexpr auto kPairBits = [] {
    std::array<uint32_t, 64> bits{};
    for (uint32_t b = 0; b < 64; ++b)
        for (uint32_t c = 0; c < 3; ++c) bits[b] |= ((b >> (c + 3) & 1) << 1 | (b >> c & 1)) << (8 * c);
    return bits;
}();

// 1 for a cell whose foreground or background is one of the entries of a mask (bit i: entry i):
// for each foreground, the backgrounds that make a cell a user, which are all of them where the
// foreground is one of the entries.
class ColourUsers {
public:
    explicit ColourUsers(uint32_t entries)
    {
        // With only entry 3 in the mask, foreground 3 gets all bits set and every other foreground
        // gets 0x8, so one shift by the background answers for both colours.
        for (int f = 0; f < kColourEntries; ++f) byForeground_[f] = ((entries >> f) & 1) ? ~0u : entries;
    }
    uint32_t operator()(const ScreenCell& cell) const
    {
        return (byForeground_[CellForeground(cell)] >> CellBackground(cell)) & 1;
    }

private:
    uint32_t byForeground_[kColourEntries];
};

// 1 for a cell that holds one of a set of DRCS characters: those with one of the numbers of planes
// (bit n: n planes) and those of a set of codes. The records are looked at once: the codes of all
// (bit c: code c) are two words.
class DrcsCodes {
public:
    DrcsCodes(const Decoder& d, uint32_t depths, const std::array<uint64_t, 2>& codes) : codes_(codes)
    {
        if (!depths) return;
        const auto wanted = [&d, depths](int n) {
            const unsigned depth = d.screen.drcs[n].depth;
            return uint64_t(depth < 32 && (depths >> depth & 1));
        };
        // Records 0 to 31 hold codes 0x20 to 0x3F, the others codes 0x40 to 0x7F.
        uint64_t low = 0, high = 0;
#pragma GCC unroll 32
        for (int n = 0; n < 32; ++n) low |= wanted(n) << n;
#pragma GCC unroll 64
        for (int n = 0; n < 64; ++n) high |= wanted(n + 32) << n;
        codes_[0] |= low << 32;
        codes_[1] |= high;
    }
    bool none() const { return !(codes_[0] | codes_[1]); }
    uint32_t operator()(const ScreenCell& cell) const
    {
        const int code = CellCode(cell);
        return uint32_t(CellSet(cell) == SET_DRCS) & uint32_t(codes_[size_t(code >> 6)] >> (code & 63));
    }

private:
    std::array<uint64_t, 2> codes_;
};

// The entries the pels of a sixteen-colour character show, whatever its cell's colours.
constexpr uint32_t kSixteenColourEntries = 0xFFFF0000u;

// The entries a four-colour character shows through the DCLUT, whatever its cell's colours.
uint32_t DclutEntries(const Decoder& d)
{
    uint32_t entries = 0;
    for (int i = 0; i < 4; ++i) entries |= 1u << (d.screen.dclut[i] & 0x1F);
    return entries;
}

// The rows whose row colour shows one of the entries: as itself, entry 0 for the default colour
// 8, and entry 0 in boxes where it equals the full-screen colour.
uint32_t RowsColouredBy(const Decoder& d, uint32_t entries)
{
    const DecoderScreen& s = d.screen;
    uint32_t rows = 0;
    for (int row = 0; row <= s.lastRow && row < kRowColours; ++row) {
        const int colour = s.rowColour[row] & 31;
        const uint32_t shown = 1u << colour | (colour == 8 || colour == s.fullScreenColour ? 1u : 0u);
        if (entries & shown) rows |= 1u << row;
    }
    return rows;
}

void EndDclutUnit(Decoder& d)
{
    d.sink.drawing.dclutChanged();
    d.work.dclutChanged = true;
    SkipToUs(d);
}

// B1 and B2 define the next entry. An entry defined with the colour it already has changes no
// cell: its users are not redrawn.
void DefineColour(Decoder& d, uint8_t b1, uint8_t b2)
{
    DecoderScreen& s = d.screen;
    const int index = s.colourDefIndex;
    // The four bits v of each component, a byte each; the level is 0 for v = 0 and v * 16 + 15 for
    // the others, whose byte the + 15 carries into bit 4. The entry's bytes are blue, green, red
    // and 0: the word as it lies in the page image.
    const uint32_t bits = kPairBits[b1 & 0x3F] << 2 | kPairBits[b2 & 0x3F];
    const uint32_t entry = bits << 4 | (((bits + 0x0F0F0F) & 0x101010) >> 4) * 15;
    uint32_t before;
    std::memcpy(&before, s.colourTable[index], sizeof before);
    if ((before ^ entry) & 0xFFFFFF) d.work.changedColours |= 1u << index;
    std::memcpy(s.colourTable[index], &entry, sizeof entry);
    d.sink.drawing.colourTableChanged();
    s.colourDefIndex = uint16_t(index + 1);
    if (index + 1 >= kColourEntries)
        SkipToUs(d);
    else
        Next(d, RP_COLOUR_B1);
}

bool IsColourByte(uint8_t b) { return b >= 0x30 && b <= 0x7F; }

void ColourPair(Decoder& d, uint8_t b1, uint8_t b2)
{
    if (IsColourByte(b2))
        DefineColour(d, b1, b2);
    else
        SkipToUs(d);
}

void ResetColoursUnit(Decoder& d)
{
    uint32_t changed = 0;  // the entries whose red, green or blue was not the default
    for (int i = 0; i < kColourEntries; ++i) {
        uint32_t have, reset;
        std::memcpy(&have, d.screen.colourTable[i], sizeof have);
        std::memcpy(&reset, kDefaultTable[size_t(i)].data(), sizeof reset);
        if ((have ^ reset) & 0xFFFFFF) changed |= 1u << i;
    }
    ResetColourTable(d);
    d.sink.drawing.colourTableChanged();
    d.work.changedColours |= changed;
    for (int i = 0; i < 4; ++i) d.screen.dclut[i] = uint16_t(i);
    d.sink.drawing.dclutChanged();
    d.work.dclutChanged = true;
}

// The numbers of planes (bit n: n planes) of the DRCS characters whose pels show one of the
// entries, or the DCLUT.
uint32_t DepthsShowing(const Decoder& d, uint32_t entries, bool dclutChanged)
{
    const bool dclut = dclutChanged || (entries & DclutEntries(d));
    return (dclut ? 1u << 2 : 0u) | (entries & kSixteenColourEntries ? 1u << 4 : 0u);
}

// The cells that use one of the entries (bit i: entry i), among them the four-colour characters
// whose DCLUT names one, or the DCLUT, and those of the DRCS characters redefined (by code) become
// dirty and their rows are drawn again.
void RedrawCells(Decoder& d, uint32_t entries, bool dclutChanged, const std::array<uint64_t, 2>& redefined)
{
    const DecoderScreen& s = d.screen;
    uint32_t rows = 0;
    if (entries) {
        // The window's background is the full-screen colour; cells without colours of their own,
        // the fills of covered cells and four-colour characters show their row's colour.
        if (entries >> (s.fullScreenColour & 31) & 1)
            RepaintBackground(d, s.fullScreenColour);
        else
            DamageWholeRows(d, RowsColouredBy(d, entries));
        rows = RowsWithColours(d, entries);
    }
    // One scan for the cells of both kinds, each row handed over once. The rows to scan are found
    // once, and the records are looked at only where one of them may hold DRCS characters.
    const uint32_t depths = DepthsShowing(d, entries, dclutChanged);
    const bool drcsChanged = depths || redefined[0] || redefined[1];
    const uint32_t scan = RowsToRedraw(d, rows | (drcsChanged ? d.rows.drcs : 0));
    const bool drcsScanned = scan & d.rows.drcs;
    const DrcsCodes drcs(d, drcsScanned ? depths : 0, drcsScanned ? redefined : std::array<uint64_t, 2>{});
    if (drcs.none()) {
        if (scan & rows) DamageCellsOfRows(d, scan & rows, ColourUsers(entries));
    } else if (!entries) {
        DamageCellsOfRows(d, scan, drcs);
    } else {
        const ColourUsers colours(entries);
        DamageCellsOfRows(d, scan, [&colours, &drcs](const ScreenCell& c) { return colours(c) | drcs(c); });
    }
}

}  // namespace

void ResetColourTable(Decoder& d) { std::memcpy(d.screen.colourTable, kDefaultTable.data(), sizeof kDefaultTable); }

Rgb ColourEntry(Decoder& d, int index)
{
    // An entry is stored as blue, green, red and a zero byte, the reverse of the order in Rgb.
    const uint8_t* e = d.screen.colourTable[index];
    return {e[2], e[1], e[0]};
}

Rgb ColourEntry(int index) { return ColourEntry(ActiveDecoder(), index); }

void SetColourEntry(Decoder& d, int index, Rgb colour)
{
    uint8_t* e = d.screen.colourTable[index];
    e[0] = colour.blue;
    e[1] = colour.green;
    e[2] = colour.red;
    e[3] = 0;
}

void SetFullScreenColour(Decoder& d, int index)
{
    DecoderScreen& s = d.screen;
    const bool changed = s.fullScreenColour != index;
    s.fullScreenColour = uint16_t(index);
    // The bound is read once: the colours are bytes, and a store to one may change any field.
    const int rows = std::min(int(s.lastRow) + 1, kRowColours);
    uint8_t colours[kRowColours];
    std::memset(colours, index, sizeof colours);
    // The rows that had a colour of their own, looked for one by one only where there is one; a
    // new colour repaints them all.
    uint32_t recoloured = 0;
    if (!changed && std::memcmp(s.rowColour, colours, size_t(rows)) != 0)
        for (int row = 0; row < rows; ++row) recoloured |= uint32_t(s.rowColour[row] != index) << row;
    std::memcpy(s.rowColour, colours, size_t(rows));
    if (changed)
        RepaintBackground(d, index);
    else
        DamageWholeRows(d, recoloured);
}

void RedrawChangedLooks(Decoder& d)
{
    DecoderWork& w = d.work;
    const uint32_t entries = w.changedColours;
    const bool dclut = w.dclutChanged;
    w.changedColours = 0;
    w.dclutChanged = false;
    const std::array<uint64_t, 2> redefined = TakeRedefinedDrcs(d);
    if (entries || dclut || redefined[0] || redefined[1]) RedrawCells(d, entries, dclut, redefined);
}

void ColourUnit(Decoder& d, uint8_t y)
{
    DecoderScreen& s = d.screen;
    if (y == 0x20) {
        Next(d, RP_COLOUR_HEADER);
    } else if (y == 0x21) {
        ResetColoursUnit(d);
        // One more byte belongs to the reset unit; ReadColourResetByte takes it and skips the
        // rest.
        Next(d, RP_COLOUR_RESET_BYTE);
    } else if (y >= 0x30 && s.colourDefMode == 0) {
        // In DCLUT mode the low two bits of y are the first map position to fill, so 0x32 starts
        // at position 2. This branch must stand before the next one, which accepts the same bytes
        // for the colour table.
        s.colourDefIndex = y & 3;
        Next(d, RP_DCLUT_DATA);
    } else if (y >= 0x30 && y <= 0x33) {
        Next(d, RP_COLOUR_START);
    } else {
        SkipToUs(d);
    }
}

void ReadColourHeader(Decoder& d, uint8_t b)
{
    DecoderScreen& s = d.screen;
    if (b == 0x22) {
        s.colourDefMode = 0;
        d.work.dclutMatched = 0;
        Next(d, RP_DCLUT_HEADER);
        return;
    }
    // The mode outlasts this unit and tells ColourUnit how to read a later one that starts with
    // 0x30 or above.
    s.colourDefMode = 1;
    Again(d, RP_MAIN);
}

void ReadDclutHeader(Decoder& d, uint8_t b)
{
    int& matched = d.work.dclutMatched;
    if (b != kDclutHeader[matched]) {
        SkipToUsAfter(d);
        return;
    }
    // The header carries no map data; a complete match leaves colourDefMode at 0 for the unit that
    // follows.
    if (++matched == int(sizeof kDclutHeader)) SkipToUs(d);
}

void ReadColourResetByte(Decoder& d, uint8_t) { SkipToUs(d); }

void ReadColourStart(Decoder& d, uint8_t b)
{
    if (b < 0x30 || b > 0x39) {
        SkipToUs(d);
        return;
    }
    const int first = (HistoryByte(d, 0) & 0x0F) * 10 + (b & 0x0F);
    d.screen.colourDefIndex = uint16_t(std::min(first, kColourEntries - 1));
    Next(d, RP_COLOUR_B1);
}

void ReadColourB1(Decoder& d, uint8_t b)
{
    if (!IsColourByte(b))
        SkipToUs(d);
    else if (const uint8_t* b2 = TakeWhole(d, 1))
        ColourPair(d, b, *b2);
    else
        Next(d, RP_COLOUR_B2);
}

void ReadColourB2(Decoder& d, uint8_t b) { ColourPair(d, HistoryByte(d, 0), b); }

void ReadDclutData(Decoder& d, uint8_t b)
{
    DecoderScreen& s = d.screen;
    if (b >= 0x40 && b <= 0x5F) {
        // The low five bits name the colour entry, so 0x51 maps this position to entry 17.
        s.dclut[s.colourDefIndex & 3] = b & 0x1F;
        if (++s.colourDefIndex >= 4) EndDclutUnit(d);
        return;
    }
    // Other printable bytes are passed over without using up a position; anything else ends the
    // unit early, with the positions already set kept.
    if ((b >= 0x20 && b <= 0x3F) || (b >= 0x60 && b <= 0x7F)) return;
    EndDclutUnit(d);
}

}  // namespace kvd
