// The font files the build draws, as the program loads them: the properties hold in every group.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <string>

#include "decoder/render/CompositionTable.h"
#include "decoder/render/FontTable.h"
#include "decoder/render/PrecomposedGlyphs.h"

namespace kvd {
namespace {

class GeneratedFonts : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        fonts_ = new LoadedFonts;
        table_ = new FontTable;
        ASSERT_EQ(LoadFontFiles(KVD_TEST_PROGRAM_DIR, *fonts_), 0);
        ASSERT_EQ(LookUpFaces(*fonts_, *table_), 1);
        ASSERT_EQ(LoadDeviceFontFiles(KVD_TEST_PROGRAM_DIR, *fonts_, *table_), 1);
        ASSERT_EQ(LoadAllGlyphs(*table_), 1);
    }
    static void TearDownTestSuite()
    {
        delete table_;
        delete fonts_;
    }
    // Face k (0 .. 5) of size group g.
    static const FontFace& Face(int group, int k) { return *table_->entries[6 * group + k + 1].face; }

    static std::string Picture(const FontFace& face, int bank, int code)
    {
        std::string rows;
        for (int y = 0; y < face.cellHeight; ++y) {
            for (int x = 0; x < face.cellWidth; ++x) rows += GlyphPel(face, bank, code, x, y) ? '#' : '.';
            rows += '\n';
        }
        return rows;
    }

    static LoadedFonts* fonts_;
    static FontTable* table_;
};

constexpr int kGroups = kFontFileCount / kFacesPerGroup;

LoadedFonts* GeneratedFonts::fonts_ = nullptr;
FontTable* GeneratedFonts::table_ = nullptr;

// The main window's ten layout steps of the 40-column page, 24 rows: window size and the
// identifier of the group's first face; the group's cells must tile the window exactly.
TEST_F(GeneratedFonts, CellSizesFillTheTenLayoutSteps)
{
    struct Step {
        int width, height, font;
    };
    const Step steps[] = {{240, 240, 7},  {320, 336, 55}, {320, 432, 13}, {480, 240, 1},  {480, 336, 19},
                          {480, 480, 25}, {720, 360, 31}, {720, 504, 37}, {960, 480, 43}, {960, 672, 49}};
    for (const Step& step : steps) {
        int group = (step.font - 1) / 6;
        for (int k = 0; k < 6; ++k) {
            const FontTableEntry& entry = table_->entries[step.font + k];
            EXPECT_EQ(entry.cellWidth * 40, step.width) << "font " << step.font + k;
            EXPECT_EQ(entry.cellHeight * 24, step.height) << "font " << step.font + k;
            EXPECT_EQ(entry.face, &Face(group, k));
        }
    }
}

// On a display of 1.5 or 2 device pels to the pel every step has a group of the step's cell at
// that ratio, half pels rounded down.
TEST_F(GeneratedFonts, EveryStepHasItsCellsAtTheDeviceRatios)
{
    for (int font : {7, 55, 13, 1, 19, 25, 31, 37, 43, 49}) {
        const FontTableEntry& step = table_->entries[font];
        for (double ratio : {1.5, 2.0}) {
            const int w = int(step.cellWidth * ratio), h = int(step.cellHeight * ratio);
            const int first = FontGroupOfCell(*table_, w, h);
            ASSERT_NE(first, 0) << "font " << font << " at " << ratio;
            for (int k = 0; k < kFacesPerGroup; ++k) {
                EXPECT_EQ(table_->entries[first + k].cellWidth, w);
                EXPECT_EQ(table_->entries[first + k].cellHeight, h);
            }
        }
    }
}

TEST_F(GeneratedFonts, ChosenGlyphsAreAsDrawnWhenLookedAt)
{
    EXPECT_EQ(Picture(Face(0, 0), BANK_NORMAL, 'A'),
              "............\n"
              ".....##.....\n"
              "....####....\n"
              "....#..#....\n"
              "...##..##...\n"
              "..###..###..\n"
              "..########..\n"
              ".###....###.\n"
              "............\n"
              "............\n");
    EXPECT_EQ(Picture(Face(0, 0), BANK_UNDERLINED, 'g'),
              "............\n"
              "............\n"
              "............\n"
              "..#####.##..\n"
              ".##....###..\n"
              ".##.....##..\n"
              ".##.....##..\n"
              "..########..\n"
              "........##..\n"
              "############\n");
    // 'a' with the diaeresis: glyph 7, code 0x27 of the first precomposed face.
    EXPECT_EQ(Picture(Face(0, 4), BANK_NORMAL, 0x27),
              "............\n"
              "...##..##...\n"
              "............\n"
              "..#######...\n"
              "........##..\n"
              "..########..\n"
              ".##.....##..\n"
              "..########..\n"
              "............\n"
              "............\n");
    // The left half block, separated.
    EXPECT_EQ(Picture(Face(0, 1), BANK_UNDERLINED, 0x35),
              "#####.......\n"
              "#####.......\n"
              "............\n"
              "#####.......\n"
              "#####.......\n"
              "#####.......\n"
              "............\n"
              "#####.......\n"
              "#####.......\n"
              "............\n");
    // The light cross of the 3rd mosaic set in the smallest cell.
    EXPECT_EQ(Picture(Face(1, 3), BANK_NORMAL, 0x5A),
              "..#...\n"
              "..#...\n"
              "..#...\n"
              "..#...\n"
              "######\n"
              "######\n"
              "..#...\n"
              "..#...\n"
              "..#...\n"
              "..#...\n");
}

TEST_F(GeneratedFonts, BlockMosaicsTileTheCellWithoutGapsOrOverlaps)
{
    for (int group = 0; group < kGroups; ++group) {
        const FontFace& mosaic = Face(group, 1);
        for (int code = 0x20; code <= 0x3F; ++code) {
            // The sixels of a code and of its complement cover every pel exactly once.
            int complement = 0x20 | (~code & 0x1F) | 0x40;
            if (code == 0x20) complement = 0x5F;
            for (int y = 0; y < mosaic.cellHeight; ++y)
                for (int x = 0; x < mosaic.cellWidth; ++x)
                    ASSERT_NE(GlyphPel(mosaic, BANK_NORMAL, code, x, y),
                              GlyphPel(mosaic, BANK_NORMAL, complement, x, y))
                        << "group " << group << " code " << code << " at " << x << "," << y;
        }
        // Separated sixels are the joined ones less their gaps.
        for (int code : {0x21, 0x35, 0x5F, 0x6A, 0x7E}) {
            int joined = 0;
            int separated = 0;
            for (int y = 0; y < mosaic.cellHeight; ++y)
                for (int x = 0; x < mosaic.cellWidth; ++x) {
                    bool on = GlyphPel(mosaic, BANK_UNDERLINED, code, x, y);
                    EXPECT_TRUE(!on || GlyphPel(mosaic, BANK_NORMAL, code, x, y)) << group << " " << code;
                    joined += GlyphPel(mosaic, BANK_NORMAL, code, x, y);
                    separated += on;
                }
            EXPECT_LT(separated, joined) << "group " << group << " code " << code;
            EXPECT_GT(separated, 0) << "group " << group << " code " << code;
        }
    }
}

TEST_F(GeneratedFonts, SmoothMosaicsOfTheTwoSetsAreExactInverses)
{
    for (int group = 0; group < kGroups; ++group)
        for (int code : {0x40, 0x45, 0x4B, 0x4C, 0x4D, 0x50, 0x55, 0x5B, 0x5C, 0x5D})
            for (int y = 0; y < Face(group, 1).cellHeight; ++y)
                for (int x = 0; x < Face(group, 1).cellWidth; ++x)
                    ASSERT_NE(GlyphPel(Face(group, 1), BANK_NORMAL, code, x, y),
                              GlyphPel(Face(group, 3), BANK_NORMAL, code + 0x20, x, y))
                        << "group " << group << " code " << code;
}

TEST_F(GeneratedFonts, LineDrawingMeetsAtTheCellEdges)
{
    // A horizontal line and the supplementary set's bar take the same rows in every group, and a
    // vertical line reaches both edges, so that rules and boxes join from cell to cell.
    for (int group = 0; group < kGroups; ++group) {
        const FontFace& third = Face(group, 3);
        const FontFace& supplementary = Face(group, 2);
        int w = third.cellWidth;
        int h = third.cellHeight;
        for (int y = 0; y < h; ++y) {
            EXPECT_EQ(GlyphPel(third, BANK_NORMAL, 0x51, 0, y), GlyphPel(third, BANK_NORMAL, 0x51, w - 1, y));
            EXPECT_EQ(GlyphPel(third, BANK_NORMAL, 0x51, 0, y), GlyphPel(supplementary, BANK_NORMAL, 0x50, 0, y));
        }
        for (int x = 0; x < w; ++x)
            EXPECT_EQ(GlyphPel(third, BANK_NORMAL, 0x50, x, 0), GlyphPel(third, BANK_NORMAL, 0x50, x, h - 1));
    }
}

TEST_F(GeneratedFonts, SupplementaryUmlautsLookLikeTheComposedOnes)
{
    // The service writes umlauts with the supplementary set's codes 0x56 to 0x5B as well as with
    // the diaeresis and a letter; both must look the same.
    const char letters[] = "aouAOU";
    for (int group = 0; group < kGroups; ++group)
        for (int i = 0; i < 6; ++i) {
            int k = 0;
            int code = 0;
            ASSERT_EQ(PrecomposedGlyphPlace(ComposedGlyph(letters[i], 8), k, code), 1);
            const std::string umlaut = Picture(Face(group, 2), BANK_NORMAL, 0x56 + i);
            EXPECT_NE(umlaut.find('#'), std::string::npos) << "group " << group << " code " << 0x56 + i;
            EXPECT_EQ(umlaut, Picture(Face(group, k), BANK_NORMAL, code)) << "group " << group << " " << letters[i];
        }
}

TEST_F(GeneratedFonts, LettersStandInTheMiddleAndSmallCellsKeepSignsApart)
{
    // Empty columns left and right of a letter differ by one at most in every group ("Wa rum").
    for (int group = 0; group < kGroups; ++group)
        for (int code : {'r', 'i', 'l', 'j', 'f', 'W', '1'}) {
            const FontFace& face = Face(group, 0);
            int left = face.cellWidth, right = -1;
            for (int y = 0; y < face.cellHeight; ++y)
                for (int x = 0; x < face.cellWidth; ++x)
                    if (GlyphPel(face, BANK_NORMAL, code, x, y)) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            ASSERT_GE(right, 0);
            EXPECT_LE(std::abs(left - (face.cellWidth - 1 - right)), 1) << "group " << group << " " << char(code);
        }
    // Groups 0 and 1 have the ten-row cells of steps 3 and 0: the comparison signs mirror each
    // other, and the superscripts and the circled signs are told apart.
    for (int group : {0, 1}) {
        const FontFace& primary = Face(group, 0);
        const FontFace& supplementary = Face(group, 2);
        for (int y = 0; y < primary.cellHeight; ++y)
            for (int x = 0; x < primary.cellWidth; ++x)
                ASSERT_EQ(GlyphPel(primary, BANK_NORMAL, '<', x, y),
                          GlyphPel(primary, BANK_NORMAL, '>', primary.cellWidth - 1 - x, y));
        EXPECT_NE(Picture(primary, BANK_NORMAL, '<'), Picture(primary, BANK_NORMAL, '>'));
        EXPECT_NE(Picture(supplementary, BANK_NORMAL, 0x32), Picture(supplementary, BANK_NORMAL, 0x33));
        EXPECT_NE(Picture(supplementary, BANK_NORMAL, 0x52), Picture(supplementary, BANK_NORMAL, 0x53));
    }
    EXPECT_EQ(Picture(Face(1, 2), BANK_NORMAL, 0x53),
              "......\n"
              ".####.\n"
              "#....#\n"
              "#.##.#\n"
              "#.#..#\n"
              "#.#..#\n"
              "#.##.#\n"
              "#....#\n"
              ".####.\n"
              "......\n")
        << "the copyright sign";
}

TEST_F(GeneratedFonts, EveryComposedGlyphIsDrawnAndUnusedCodesAreBlank)
{
    for (int group = 0; group < kGroups; ++group) {
        for (int n = 1; n <= kPrecomposedGlyphLimit; ++n) {
            int k = 0;
            int code = 0;
            ASSERT_EQ(PrecomposedGlyphPlace(n, k, code), 1);
            bool drawn = Picture(Face(group, k), BANK_NORMAL, code).find('#') != std::string::npos;
            EXPECT_EQ(drawn, n <= PrecomposedGlyphCount()) << "group " << group << " glyph " << n;
        }
    }
}

}  // namespace
}  // namespace kvd
