/*
 * A cell's attributes are packed into a six-bit code, the code and the box bit choose a pair of
 * sources from a table, and each source is then turned into a colour number. The row colour comes
 * from the caller, but the full-screen colour is read from the shared page model, so a result
 * holds only until either changes.
 */
#include "decoder/render/ColourResolution.h"

#include "decoder/DecoderScreen.h"
#include "decoder/render/RenderState.h"

namespace kvd {

namespace {

// Colour sources. For the foreground: 1 the cell's foreground, 2 its background, 3 the row colour,
// 4 the row colour or 0 when it equals the full-screen colour, 255 white (7). For the background
// the same, except that 3 applies only to codes below 32 (higher codes keep 8).
enum Source : uint8_t { FG = 1, BG = 2, ROW = 3, ROW_OR_0 = 4, WHITE = 255 };

struct SourcePair {
    uint8_t foreground, background;
};

// The box bit matters only where a source is the row colour; the cell's own colours and white are
// the same in both pairs.
struct CodeSources {
    SourcePair withoutBox, withBox;
};

constexpr CodeSources kRowRow = {{ROW, ROW}, {ROW_OR_0, ROW_OR_0}};
constexpr CodeSources kOwnBg = {{BG, BG}, {BG, BG}};
constexpr CodeSources kOwnFg = {{FG, FG}, {FG, FG}};
constexpr CodeSources kDrcsWhite = {{WHITE, ROW}, {WHITE, ROW_OR_0}};

// Indexed by ColourCode. Below 32, inverting swaps the sources, as code 16 against code 0, and
// concealing gives both the same source, so that the character vanishes into its background, as in
// code 8.
constexpr CodeSources kColourSources[64] = {
    /*  0 */ {{FG, BG}, {FG, BG}},
    /*  1 */ {{FG, ROW}, {FG, ROW_OR_0}},
    /*  2 */ {{ROW, BG}, {ROW_OR_0, BG}},
    /*  3 */ kRowRow,
    /*  4 */ kOwnBg,
    /*  5 */ kRowRow,
    /*  6 */ kOwnBg,
    /*  7 */ kRowRow,
    /*  8 */ kOwnBg,
    /*  9 */ kRowRow,
    /* 10 */ kOwnBg,
    /* 11 */ kRowRow,
    /* 12 */ kOwnBg,
    /* 13 */ kRowRow,
    /* 14 */ kOwnBg,
    /* 15 */ {{ROW, ROW}, {ROW, ROW}},
    /* 16 */ {{BG, FG}, {BG, FG}},
    /* 17 */ {{ROW, FG}, {ROW_OR_0, FG}},
    /* 18 */ {{BG, ROW}, {BG, ROW_OR_0}},
    /* 19 */ kRowRow,
    /* 20 */ kOwnFg,
    /* 21 */ kOwnFg,
    /* 22 */ kRowRow,
    /* 23 */ kRowRow,
    /* 24 */ kOwnFg,
    /* 25 */ kOwnFg,
    /* 26 */ kRowRow,
    /* 27 */ kRowRow,
    /* 28 */ kOwnFg,
    /* 29 */ kOwnFg,
    /* 30 */ kRowRow,
    /* 31 */ kRowRow,
    /* 32 */ kDrcsWhite,
    /* 33 */ kDrcsWhite,
    /* 34 */ kDrcsWhite,
    /* 35 */ kDrcsWhite,
    /* 36 */ kOwnBg,
    /* 37 */ kRowRow,
    /* 38 */ kOwnBg,
    /* 39 */ kRowRow,
    /* 40 */ kOwnBg,
    /* 41 */ kRowRow,
    /* 42 */ kOwnBg,
    /* 43 */ kRowRow,
    /* 44 */ kOwnBg,
    /* 45 */ kRowRow,
    /* 46 */ kOwnBg,
    /* 47 */ kRowRow,
    /* 48 */ kOwnBg,
    /* 49 */ kRowRow,
    /* 50 */ kOwnBg,
    /* 51 */ kRowRow,
    /* 52 */ kDrcsWhite,
    /* 53 */ kDrcsWhite,
    /* 54 */ kDrcsWhite,
    /* 55 */ kDrcsWhite,
    /* 56 */ kDrcsWhite,
    /* 57 */ kDrcsWhite,
    /* 58 */ kDrcsWhite,
    /* 59 */ kDrcsWhite,
    /* 60 */ kDrcsWhite,
    /* 61 */ kDrcsWhite,
    /* 62 */ kDrcsWhite,
    /* 63 */ kDrcsWhite,
};

constexpr int kDefaultColour = 8;

// Of the multi-colour codes, 40 to 43 (concealed) and 48 to 51 (inverted without row flash) lack
// the flag, and the row drawing puts a space in place of such a character.
bool HasDrcsFlag(int code) { return (code >= 32 && code <= 35) || code >= 52; }

int RowColourOf(int rowColour) { return rowColour == kDefaultColour ? 0 : rowColour; }

int Pick(uint8_t source, const ScreenCell& cell, int rowColour, bool background, int code)
{
    switch (source) {
    case FG: return CellForeground(cell);
    case BG: return CellBackground(cell);
    case ROW: return background && code >= 32 ? kDefaultColour : RowColourOf(rowColour);
    // The row colour is compared before 8 becomes 0: row colour 3 gives 0 on full-screen colour 3,
    // but stays 3 on 5.
    case ROW_OR_0: return rowColour == Screen().fullScreenColour ? 0 : RowColourOf(rowColour);
    default: return 7;
    }
}

}  // namespace

bool IsMultiColourDrcs(const ScreenCell& cell)
{
    if (CellSet(cell) != SET_DRCS) return false;
    return DrcsOf(CellCode(cell)).depth > 1;
}

int ColourCode(const ScreenCell& cell, bool reveal)
{
    const bool multi = IsMultiColourDrcs(cell);
    const bool inverted = (cell.w1 & kW1Inverted) != 0;
    int code = 0;
    if (CellBackground(cell) == kDefaultColour) code |= 1;
    if (CellForeground(cell) == kDefaultColour) code |= 2;
    // Bit 2 comes only together with bits 4 and 5, so the lowest code that has it is 4 + 16 + 32 =
    // 52.
    if (inverted && multi && (cell.w2 & kW2RowFlash)) code |= 4;
    if ((cell.w2 & kW2Concealed) && !reveal) code |= 8;
    if (inverted) code |= 16;
    if (multi) code |= 32;
    return code;
}

// For a plain letter with foreground 7, background 8 and inverted, the code is 1 + 16 = 17;
// without box, on row colour 4, that gives foreground 4 and background 7.
ResolvedColours ResolveColours(const ScreenCell& cell, int rowColour, bool reveal)
{
    const int code = ColourCode(cell, reveal);
    const SourcePair& p = (cell.w2 & kW2Box) ? kColourSources[code].withBox : kColourSources[code].withoutBox;
    return {Pick(p.foreground, cell, rowColour, false, code), Pick(p.background, cell, rowColour, true, code),
            HasDrcsFlag(code)};
}

}  // namespace kvd
