/*
 * Checks the table that turns a letter and a diacritical mark into a glyph number, and the lookups
 * from that number to the glyph's data and to its face and code. The table is compared with the
 * character reference in one direction and walked entry by entry in the other, so both missing and
 * stray entries show up. Number 0 stands for no composed glyph throughout.
 */
#include <gtest/gtest.h>

#include <set>

#include "decoder/render/CompositionTable.h"
#include "decoder/render/PrecomposedGlyphs.h"
#include "tests/support/CharacterReference.h"

namespace kvd {
namespace {

// The second diaeresis 4/9 has no pairs of its own in ISO 6937; it shows the first.
TEST(CompositionTable, ComposesTheLettersOfIso6937AndNoneThatTheCharacterSetsLack)
{
    ASSERT_TRUE(test::Charsets().Complete()) << "charsets.md not read";
    int pairs = 0;
    for (int mark = 1; mark < kCompositionMarks; ++mark) {
        if (mark == 9) continue;
        for (const char* letters : {"abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"})
            for (const char* letter = letters; *letter; ++letter) {
                const char32_t expected = test::Iso6937Composed(*letter, mark);
                const PrecomposedGlyph* glyph = PrecomposedGlyphByNumber(ComposedGlyph(*letter, mark));
                if (expected) {
                    ++pairs;
                    ASSERT_NE(glyph, nullptr) << *letter << " with mark " << mark;
                    EXPECT_EQ(glyph->unicode, expected) << *letter << " with mark " << mark;
                }
                // A glyph for a pair outside ISO 6937 is accepted too, provided charsets.md lists
                // its letter under that mark.
                if (glyph) {
                    EXPECT_TRUE(test::Charsets().composed.at(mark).count(glyph->unicode))
                        << *letter << " with mark " << mark << " is no letter of charsets.md";
                }
            }
    }
    // Guards the loop itself: a reference that returned too few letters would otherwise pass with
    // fewer comparisons.
    EXPECT_EQ(pairs, 155) << "the ISO 6937 repertoire as charsets.md counts it";
}

TEST(CompositionTable, EveryEntryNamesAPrecomposedGlyphOfThatLetterAndMark)
{
    // A set, because several entries may name one glyph, as the two diaereses do. Its size can
    // then be compared with the number of glyphs.
    std::set<int> named;
    for (int row = 0; row < kCompositionRows; ++row) {
        EXPECT_EQ(kCompositionTable[row][0], 0) << row;
        for (int mark = 1; mark < kCompositionMarks; ++mark) {
            int n = kCompositionTable[row][mark];
            if (n == 0) continue;
            const PrecomposedGlyph* glyph = PrecomposedGlyphByNumber(n);
            ASSERT_NE(glyph, nullptr) << row << " " << mark;
            // Rows are indexed by the low six bits of the letter: 'A' (0x41) belongs to row 1 and
            // 'a' (0x61) to row 33.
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
    // Each face holds 94 glyphs at codes 0x21 to 0x7E, so 94 is the last on face 4, 95 the first
    // on face 5, and 188 = 2 × 94 the last of all.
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
    // The numbers just outside the range at either end must be refused.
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
    // 0xE1 and 'a' (0x61) both leave 0x21 when masked with 0x3F.
    EXPECT_EQ(ComposedGlyph(0xE1, 2), ComposedGlyph('a', 2));  // only the low six bits of the code count
}

}  // namespace
}  // namespace kvd
