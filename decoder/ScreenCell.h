// One character cell of the page: two 32-bit words whose bit fields the
// renderer, the pictures and the page text all read in the same way.
#pragma once

#include <cstdint>

namespace kvd {

#pragma pack(push, 1)
struct ScreenCell {
    uint32_t w1;
    uint32_t w2;
};
#pragma pack(pop)
static_assert(sizeof(ScreenCell) == 8);

// Set types, as held in cells and in the G0 to G3 designations.
enum SetType : int {
    SET_PRIMARY = 0,
    SET_MOSAIC = 1,
    SET_SUPPLEMENTARY = 2,
    SET_MOSAIC3 = 3,
    SET_SERIAL_MOSAIC = 4,  // only as GL: the serial mosaic translation
    SET_DRCS = 5,
};

enum CellSize : int { SIZE_NORMAL = 0, SIZE_DOUBLE_HEIGHT = 1, SIZE_DOUBLE_WIDTH = 2, SIZE_DOUBLE_SIZE = 3 };

inline bool HasDoubleHeight(int size) { return (size & 1) != 0; }
inline bool HasDoubleWidth(int size) { return (size & 2) != 0; }

// Word 1.
constexpr uint32_t kW1Code = 0x0000007F;
// Only in a stored picture: a cell changed and not drawn since. While a page is decoded the
// changed cells of each row are kept apart from the page (decoder/RowSummaries.h) and the bit is 0.
constexpr uint32_t kW1Dirty = 0x00000080;
constexpr uint32_t kW1Mark = 0x00000F00;
constexpr uint32_t kW1Set = 0x0000F000;
constexpr uint32_t kW1Background = 0x001F0000;
constexpr uint32_t kW1Covered = 0x00200000;
constexpr uint32_t kW1Inverted = 0x00400000;
constexpr uint32_t kW1Foreground = 0x1F000000;
constexpr uint32_t kW1Protected = 0x20000000;
constexpr uint32_t kW1Underline = 0x80000000;

// Word 2.
constexpr uint32_t kW2Size = 0x00000003;
constexpr uint32_t kW2Concealed = 0x00000004;
constexpr uint32_t kW2Box = 0x00000008;
constexpr uint32_t kW2RowFlash = 0x00000030;
constexpr uint32_t kW2FlashPhase = 0x000000C0;
constexpr uint32_t kW2FlashMode = 0x00000C00;
constexpr uint32_t kW2FlashRate = 0x00003000;
constexpr uint32_t kW2Row = 0x00FF0000;
constexpr uint32_t kW2Column = 0xFF000000;

// Marks: where a serial attribute of each kind was set.
constexpr uint32_t kMarkForeground = 1u << 1;
constexpr uint32_t kMarkBackground = 1u << 2;
constexpr uint32_t kMarkConceal = 1u << 3;
constexpr uint32_t kMarkInverted = 1u << 4;
constexpr uint32_t kMarkUnderline = 1u << 5;
constexpr uint32_t kMarkBox = 1u << 6;
constexpr uint32_t kMarkFlash = 1u << 7;

constexpr int FieldShift(uint32_t mask) { return __builtin_ctz(mask); }

inline uint32_t GetField(uint32_t word, uint32_t mask) { return (word & mask) >> FieldShift(mask); }

constexpr uint32_t WithField(uint32_t word, uint32_t mask, uint32_t value)
{
    return (word & ~mask) | ((value << FieldShift(mask)) & mask);
}

inline uint32_t WithFlag(uint32_t word, uint32_t mask, bool on) { return on ? (word | mask) : (word & ~mask); }

// Cells lie unaligned in the page image, so they are changed through the cell,
// never through a reference to one of its words.
inline void SetW1(ScreenCell& c, uint32_t mask, uint32_t value) { c.w1 = WithField(c.w1, mask, value); }
inline void SetW2(ScreenCell& c, uint32_t mask, uint32_t value) { c.w2 = WithField(c.w2, mask, value); }
inline void SetW1Flag(ScreenCell& c, uint32_t mask, bool on) { c.w1 = WithFlag(c.w1, mask, on); }
inline void SetW2Flag(ScreenCell& c, uint32_t mask, bool on) { c.w2 = WithFlag(c.w2, mask, on); }

inline int CellCode(const ScreenCell& c) { return int(GetField(c.w1, kW1Code)); }
inline int CellSet(const ScreenCell& c) { return int(GetField(c.w1, kW1Set)); }
inline int CellForeground(const ScreenCell& c) { return int(GetField(c.w1, kW1Foreground)); }
inline int CellBackground(const ScreenCell& c) { return int(GetField(c.w1, kW1Background)); }
inline int CellSizeOf(const ScreenCell& c) { return int(GetField(c.w2, kW2Size)); }
inline bool CellProtected(const ScreenCell& c) { return (c.w1 & kW1Protected) != 0; }
inline bool CellCovered(const ScreenCell& c) { return (c.w1 & kW1Covered) != 0; }

// Each kind of mark with the bits of the cell words that hold its attribute.
struct MarkKind {
    uint32_t mark;
    uint32_t w1, w2;
};

inline constexpr MarkKind kMarkKinds[] = {
    {kMarkForeground, kW1Foreground, 0}, {kMarkBackground, kW1Background, 0}, {kMarkConceal, 0, kW2Concealed},
    {kMarkInverted, kW1Inverted, 0},     {kMarkUnderline, kW1Underline, 0},   {kMarkBox, 0, kW2Box},
    {kMarkFlash, 0, kW2FlashMode},
};

inline constexpr MarkKind kEveryKind = [] {
    MarkKind every{0, 0, 0};
    for (const MarkKind& k : kMarkKinds) every = {every.mark | k.mark, every.w1 | k.w1, every.w2 | k.w2};
    return every;
}();

// Each kind of mark whose attribute differs between a cell and its left neighbour.
inline uint32_t ChangedKinds(const ScreenCell& cell, const ScreenCell& left)
{
    const uint32_t d1 = cell.w1 ^ left.w1, d2 = cell.w2 ^ left.w2;
    // Characters of a run mostly share their neighbour's attributes.
    if (((d1 & kEveryKind.w1) | (d2 & kEveryKind.w2)) == 0) return 0;
    uint32_t kinds = 0;
    // Unrolled, each kind is a test of constant masks.
#pragma GCC unroll 8
    for (const MarkKind& k : kMarkKinds)
        if ((d1 & k.w1) | (d2 & k.w2)) kinds |= k.mark;
    return kinds;
}

}  // namespace kvd
