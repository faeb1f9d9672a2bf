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

struct CodeSources {
    SourcePair withoutBox, withBox;
};

constexpr CodeSources ROW_ROW = {{ROW, ROW}, {ROW_OR_0, ROW_OR_0}};
constexpr CodeSources OWN_BG = {{BG, BG}, {BG, BG}};
constexpr CodeSources OWN_FG = {{FG, FG}, {FG, FG}};
constexpr CodeSources DRCS_WHITE = {{WHITE, ROW}, {WHITE, ROW_OR_0}};

constexpr CodeSources COLOUR_SOURCES[64] = {
    /*  0 */ {{FG, BG}, {FG, BG}},
    /*  1 */ {{FG, ROW}, {FG, ROW_OR_0}},
    /*  2 */ {{ROW, BG}, {ROW_OR_0, BG}},
    /*  3 */ ROW_ROW,
    /*  4 */ OWN_BG,
    /*  5 */ ROW_ROW,
    /*  6 */ OWN_BG,
    /*  7 */ ROW_ROW,
    /*  8 */ OWN_BG,
    /*  9 */ ROW_ROW,
    /* 10 */ OWN_BG,
    /* 11 */ ROW_ROW,
    /* 12 */ OWN_BG,
    /* 13 */ ROW_ROW,
    /* 14 */ OWN_BG,
    /* 15 */ {{ROW, ROW}, {ROW, ROW}},
    /* 16 */ {{BG, FG}, {BG, FG}},
    /* 17 */ {{ROW, FG}, {ROW_OR_0, FG}},
    /* 18 */ {{BG, ROW}, {BG, ROW_OR_0}},
    /* 19 */ ROW_ROW,
    /* 20 */ OWN_FG,
    /* 21 */ OWN_FG,
    /* 22 */ ROW_ROW,
    /* 23 */ ROW_ROW,
    /* 24 */ OWN_FG,
    /* 25 */ OWN_FG,
    /* 26 */ ROW_ROW,
    /* 27 */ ROW_ROW,
    /* 28 */ OWN_FG,
    /* 29 */ OWN_FG,
    /* 30 */ ROW_ROW,
    /* 31 */ ROW_ROW,
    /* 32 */ DRCS_WHITE,
    /* 33 */ DRCS_WHITE,
    /* 34 */ DRCS_WHITE,
    /* 35 */ DRCS_WHITE,
    /* 36 */ OWN_BG,
    /* 37 */ ROW_ROW,
    /* 38 */ OWN_BG,
    /* 39 */ ROW_ROW,
    /* 40 */ OWN_BG,
    /* 41 */ ROW_ROW,
    /* 42 */ OWN_BG,
    /* 43 */ ROW_ROW,
    /* 44 */ OWN_BG,
    /* 45 */ ROW_ROW,
    /* 46 */ OWN_BG,
    /* 47 */ ROW_ROW,
    /* 48 */ OWN_BG,
    /* 49 */ ROW_ROW,
    /* 50 */ OWN_BG,
    /* 51 */ ROW_ROW,
    /* 52 */ DRCS_WHITE,
    /* 53 */ DRCS_WHITE,
    /* 54 */ DRCS_WHITE,
    /* 55 */ DRCS_WHITE,
    /* 56 */ DRCS_WHITE,
    /* 57 */ DRCS_WHITE,
    /* 58 */ DRCS_WHITE,
    /* 59 */ DRCS_WHITE,
    /* 60 */ DRCS_WHITE,
    /* 61 */ DRCS_WHITE,
    /* 62 */ DRCS_WHITE,
    /* 63 */ DRCS_WHITE,
};

constexpr int DEFAULT_COLOUR = 8;

bool HasDrcsFlag(int code) { return (code >= 32 && code <= 35) || code >= 52; }

int RowColourOf(int rowColour) { return rowColour == DEFAULT_COLOUR ? 0 : rowColour; }

int Pick(uint8_t source, const ScreenCell& cell, int rowColour, bool background, int code)
{
    switch (source) {
    case FG: return CellForeground(cell);
    case BG: return CellBackground(cell);
    case ROW: return background && code >= 32 ? DEFAULT_COLOUR : RowColourOf(rowColour);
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
    const bool inverted = (cell.w1 & W1_INVERTED) != 0;
    int code = 0;
    if (CellBackground(cell) == DEFAULT_COLOUR) code |= 1;
    if (CellForeground(cell) == DEFAULT_COLOUR) code |= 2;
    if (inverted && multi && (cell.w2 & W2_ROW_FLASH)) code |= 4;
    if ((cell.w2 & W2_CONCEALED) && !reveal) code |= 8;
    if (inverted) code |= 16;
    if (multi) code |= 32;
    return code;
}

ResolvedColours ResolveColours(const ScreenCell& cell, int rowColour, bool reveal)
{
    const int code = ColourCode(cell, reveal);
    const SourcePair& p = (cell.w2 & W2_BOX) ? COLOUR_SOURCES[code].withBox : COLOUR_SOURCES[code].withoutBox;
    return {Pick(p.foreground, cell, rowColour, false, code), Pick(p.background, cell, rowColour, true, code),
            HasDrcsFlag(code)};
}

}  // namespace kvd
