#include <gtest/gtest.h>

#include <set>

#include "decoder/render/CompositionTable.h"
#include "decoder/render/PrecomposedGlyphs.h"

namespace kvd {
namespace {

std::vector<int> Row(int code)
{
    std::vector<int> row;
    for (int mark = 1; mark <= 15; ++mark) row.push_back(ComposedGlyph(code, mark));
    return row;
}

TEST(CompositionTable, HoldsTheFourGivenRows)
{
    EXPECT_EQ(Row('a'), (std::vector<int>{3, 1, 5, 9, 15, 11, 0, 7, 0, 13, 0, 0, 0, 17, 0}));
    EXPECT_EQ(Row('A'), (std::vector<int>{4, 2, 6, 10, 16, 12, 0, 8, 0, 14, 0, 0, 0, 18, 0}));
    EXPECT_EQ(Row('u'), (std::vector<int>{124, 122, 126, 130, 138, 132, 0, 128, 128, 136, 0, 0, 134, 140, 0}));
    EXPECT_EQ(Row('U'), (std::vector<int>{125, 123, 127, 131, 139, 133, 0, 129, 129, 137, 0, 0, 135, 141, 0}));
}

TEST(CompositionTable, EveryEntryNamesAPrecomposedGlyphOfThatLetterAndMark)
{
    std::set<int> named;
    for (int row = 0; row < kCompositionRows; ++row) {
        EXPECT_EQ(kCompositionTable[row][0], 0) << row;
        for (int mark = 1; mark < kCompositionMarks; ++mark) {
            int n = kCompositionTable[row][mark];
            if (n == 0) continue;
            const PrecomposedGlyph* glyph = PrecomposedGlyphByNumber(n);
            ASSERT_NE(glyph, nullptr) << row << " " << mark;
            EXPECT_EQ(glyph->letter & 0x3F, row) << n;
            EXPECT_EQ(glyph->mark, mark == 9 ? 8 : mark) << n;  // the second diaeresis shows the first
            named.insert(n);
        }
    }
    // No glyph of the faces is unreachable.
    EXPECT_EQ(int(named.size()), PrecomposedGlyphCount());
}

TEST(CompositionTable, GlyphsLieOnTheTwoPrecomposedFaces)
{
    struct Place {
        int glyph, face, code;
    };
    for (Place p :
         {Place{1, 4, 0x21}, Place{7, 4, 0x27}, Place{94, 4, 0x7E}, Place{95, 5, 0x21}, Place{188, 5, 0x7E}}) {
        int face = 0;
        int code = 0;
        ASSERT_EQ(PrecomposedGlyphPlace(p.glyph, face, code), 1) << p.glyph;
        EXPECT_EQ(face, p.face) << p.glyph;
        EXPECT_EQ(code, p.code) << p.glyph;
    }
    int face = 0;
    int code = 0;
    EXPECT_EQ(PrecomposedGlyphPlace(0, face, code), 0);
    EXPECT_EQ(PrecomposedGlyphPlace(189, face, code), 0);
    EXPECT_LE(PrecomposedGlyphCount(), kPrecomposedGlyphLimit);
}

TEST(CompositionTable, LayoutShowsTheComposedLetters)
{
    EXPECT_EQ(PrecomposedGlyphByNumber(ComposedGlyph('a', 8))->unicode, U'ä');
    EXPECT_EQ(PrecomposedGlyphByNumber(ComposedGlyph('O', 8))->unicode, U'Ö');
    EXPECT_EQ(PrecomposedGlyphByNumber(ComposedGlyph('U', 9))->unicode, U'Ü');
    EXPECT_EQ(PrecomposedGlyphByNumber(ComposedGlyph('I', 7))->unicode, U'İ');
    EXPECT_EQ(PrecomposedGlyphByNumber(ComposedGlyph('z', 15))->unicode, U'ž');
    EXPECT_EQ(ComposedGlyph('b', 8), 0);
    EXPECT_EQ(ComposedGlyph('a', 0), 0);
    EXPECT_EQ(ComposedGlyph('a', 16), 0);
    EXPECT_EQ(ComposedGlyph(0xE1, 2), ComposedGlyph('a', 2));  // only the low six bits of the code count
}

}  // namespace
}  // namespace kvd
