/*
 * Draws selected characters from fixed pel patterns in cells too small for the letter font.
 * DrawSmallGlyph chooses by cell size alone: ten-row cells whose width is a multiple of six go to
 * DrawWideTen, and eight-pel cells with enough rows go to DrawNarrow. Each looks the character up
 * and returns false, leaving the glyph untouched, when it has no pattern, so the caller can fall
 * back on the font. Fractions are not stored whole but put together from digits by PatternOf.
 */
#include "tools/fontgen/SmallGlyphs.h"

namespace kvd {

namespace {

constexpr int kPatternWidth = 6;
constexpr int kPatternHeight = 10;

// Rows run from top to bottom and '#' marks a set pel. Each string must be kPatternWidth long,
// because the readers index it without looking for its end.
struct SmallPattern {
    char32_t character;
    const char* rows[kPatternHeight];
};

// Capitals take rows 1 to 7, as the letters of the font do at this height.
constexpr SmallPattern kPatterns[] = {
    {U'<', {"......", "....#.", "...#..", "..#...", ".#....", "..#...", "...#..", "....#.", "......", "......"}},
    {U'>', {"......", ".#....", "..#...", "...#..", "....#.", "...#..", "..#...", ".#....", "......", "......"}},
    {0x00A9, {"......", ".####.", "#....#", "#.##.#", "#.#..#", "#.#..#", "#.##.#", "#....#", ".####.", "......"}},
    {0x00AE, {"......", ".####.", "#....#", "#.##.#", "#.#.##", "#.##.#", "#.#.##", "#....#", ".####.", "......"}},
    {0x00B9, {"..#...", ".##...", "..#...", "..#...", ".###..", "......", "......", "......", "......", "......"}},
    {0x00B2, {".##...", "#..#..", "..#...", ".#....", "####..", "......", "......", "......", "......", "......"}},
    {0x00B3, {"###...", "...#..", ".##...", "...#..", "###...", "......", "......", "......", "......", "......"}},
};

// Vulgar fractions: the numerator's digit at the top left, a dot for the fraction bar and the
// denominator's digit at the bottom right, each three pels wide.
struct Fraction {
    char32_t character;
    char numerator, denominator;
};

constexpr Fraction kFractions[] = {
    {0x00BC, '1', '4'}, {0x00BD, '1', '2'}, {0x00BE, '3', '4'}, {0x215B, '1', '8'},
    {0x215C, '3', '8'}, {0x215D, '5', '8'}, {0x215E, '7', '8'},
};

struct SmallDigit {
    char digit;
    const char* rows[5];
};

// Only the digits that kFractions uses are here. PutDigit draws nothing for a digit that is
// missing, so a new fraction may need a new entry.
constexpr SmallDigit kDigits[] = {
    {'1', {".#.", "##.", ".#.", ".#.", ".#."}}, {'2', {"##.", "..#", ".#.", "#..", "###"}},
    {'3', {"##.", "..#", ".#.", "..#", "##."}}, {'4', {"#.#", "#.#", "###", "..#", "..#"}},
    {'5', {"###", "#..", "##.", "..#", "##."}}, {'7', {"###", "..#", ".#.", ".#.", ".#."}},
    {'8', {".#.", "#.#", ".#.", "#.#", ".#."}},
};

// The cut makes the parts fill the ten rows exactly: four for the numerator, one for the dot and
// five for the denominator.
constexpr int kNumeratorRows = 4;  // the numerator's digit loses its last row

using Pels = bool[kPatternHeight][kPatternWidth];

// Adds the digit to the pels already set. The caller keeps rows at 5 or less and the 3-pel-wide
// box inside the pattern, as nothing is checked here.
void PutDigit(Pels& pels, char digit, int x0, int y0, int rows)
{
    for (const SmallDigit& d : kDigits)
        if (d.digit == digit)
            for (int y = 0; y < rows; ++y)
                for (int x = 0; x < 3; ++x) pels[y0 + y][x0 + x] = pels[y0 + y][x0 + x] || d.rows[y][x] == '#';
}

// pels must come in cleared: a whole pattern overwrites every pel, but a fraction only sets some.
bool PatternOf(char32_t character, Pels& pels)
{
    for (const SmallPattern& p : kPatterns)
        if (p.character == character) {
            for (int y = 0; y < kPatternHeight; ++y)
                for (int x = 0; x < kPatternWidth; ++x) pels[y][x] = p.rows[y][x] == '#';
            return true;
        }
    for (const Fraction& f : kFractions)
        if (f.character == character) {
            // For one quarter, 0x00BC, the '1' takes columns 0 to 2 of rows 0 to 3, the dot is at
            // column 3 of row 4, and the '4' takes columns 3 to 5 of rows 5 to 9.
            PutDigit(pels, f.numerator, 0, 0, kNumeratorRows);
            pels[kNumeratorRows][3] = true;
            PutDigit(pels, f.denominator, 3, kNumeratorRows + 1, 5);
            return true;
        }
    return false;
}

// The circled signs and the trade mark in the eight-pel cells of steps 1 and 2, set at the
// height of the capitals.
constexpr int kNarrowWidth = 8;
constexpr int kNarrowRows = 8;

struct NarrowPattern {
    char32_t character;
    const char* rows[kNarrowRows];
};

constexpr NarrowPattern kNarrowPatterns[] = {
    {0x00A9, {"..####..", ".#....#.", "#..###.#", "#.#....#", "#.#....#", "#..###.#", ".#....#.", "..####.."}},
    {0x00AE, {"..####..", ".#....#.", "#.###..#", "#.#..#.#", "#.###..#", "#.#.#..#", ".#....#.", "..####.."}},
    {0x2122, {"####...#", ".#.##.##", ".#.#.#.#", ".#.#...#", "........", "........", "........", "........"}},
};

bool DrawWideTen(char32_t character, Glyph& glyph)
{
    Pels pels = {};
    if (!PatternOf(character, pels)) return false;
    // The division is exact because DrawSmallGlyph has checked the width. In a twelve-pel cell
    // widen is 2, so pattern column 4 covers pels 8 and 9, while each row stays one pel high.
    const int widen = glyph.width / kPatternWidth;
    glyph = EmptyGlyph(glyph.width, glyph.height);
    for (int y = 0; y < kPatternHeight; ++y)
        for (int x = 0; x < kPatternWidth; ++x)
            if (pels[y][x]) FillBox(glyph, x * widen, y, (x + 1) * widen, y + 1);
    return true;
}

bool DrawNarrow(char32_t character, Glyph& glyph)
{
    for (const NarrowPattern& p : kNarrowPatterns) {
        if (p.character != character) continue;
        // One row above the middle: a cell of 12 rows gives (12 - 8) / 2 - 1 = 1, so the pattern
        // takes rows 1 to 8; with 20 rows it takes rows 5 to 12.
        const int top = (glyph.height - kNarrowRows) / 2 - 1;
        // Cleared only once a pattern is found, so a false return leaves the caller's glyph as it
        // was.
        glyph = EmptyGlyph(glyph.width, glyph.height);
        for (int y = 0; y < kNarrowRows; ++y)
            for (int x = 0; x < kNarrowWidth; ++x)
                if (p.rows[y][x] == '#') SetPel(glyph, x, top + y);
        return true;
    }
    return false;
}

}  // namespace

bool DrawSmallGlyph(char32_t character, Glyph& glyph)
{
    if (glyph.height == kPatternHeight && glyph.width % kPatternWidth == 0) return DrawWideTen(character, glyph);
    // The four extra rows keep top at 1 or more, so the pattern has blank rows above and below it.
    if (glyph.width == kNarrowWidth && glyph.height >= kNarrowRows + 4) return DrawNarrow(character, glyph);
    return false;
}

}  // namespace kvd
