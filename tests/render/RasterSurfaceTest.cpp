#include <gtest/gtest.h>

#include "decoder/render/RasterSurface.h"

namespace kvd {
namespace {

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kWhite = 0xFFFFFF;

// The surface as rows of letters from the top: '.' black, 'r' red, 'b' blue, 'w' white, '?' other.
std::string Rows(const RasterSurface& s)
{
    std::string text;
    for (int y = s.height - 1; y >= 0; --y) {
        for (int x = 0; x < s.width; ++x) {
            switch (PelAt(s, x, y)) {
            case 0: text += '.'; break;
            case kRed: text += 'r'; break;
            case kBlue: text += 'b'; break;
            case kWhite: text += 'w'; break;
            default: text += '?';
            }
        }
        text += '\n';
    }
    return text;
}

// A 3 × 2 face whose 'L' is the left column and bottom row.
FontFace TinyFace()
{
    FontFace face = BlankFace("Korvel", "0", 3, 2, 1);
    SetGlyphPel(face, BANK_NORMAL, 'L', 0, 0, true);
    for (int x = 0; x < 3; ++x) SetGlyphPel(face, BANK_NORMAL, 'L', x, 1, true);
    return face;
}

TEST(RasterSurface, OriginIsTheLowerLeftCorner)
{
    RasterSurface s;
    ASSERT_EQ(CreateSurface(s, 4, 3), 1);
    FillRect(s, {0, 0, 2, 1}, kRed);
    EXPECT_EQ(Rows(s), "....\n....\nrr..\n");
    EXPECT_EQ(s.pels[2 * 4], kRed);  // stored from the top: the bottom row is the last
    EXPECT_EQ(StorageRow(s, 0), 2);
}

TEST(RasterSurface, OperationsClipToTheSurface)
{
    RasterSurface s;
    ASSERT_EQ(CreateSurface(s, 4, 3), 1);
    FillRect(s, {-2, 2, 4, 5}, kRed);
    FillRect(s, {3, -1, 9, 2}, kBlue);
    EXPECT_EQ(Rows(s), "rr..\n....\n...b\n");
    FillRect(s, {10, 10, 2, 2}, kWhite);
    FillRect(s, {1, 1, 0, 5}, kWhite);
    EXPECT_EQ(Rows(s), "rr..\n....\n...b\n");
    EXPECT_EQ(PelAt(s, -1, 0), 0u);
}

TEST(RasterSurface, RefusesSizesOutsideTheLimits)
{
    RasterSurface s;
    EXPECT_EQ(CreateSurface(s, 0, 5), 0);
    EXPECT_EQ(CreateSurface(s, 5, -1), 0);
    EXPECT_EQ(CreateSurface(s, kSurfaceMaxSide + 1, 1), 0);
    EXPECT_TRUE(s.pels.empty());
    EXPECT_EQ(CreateSurface(s, 3840, 56), 1);
}

TEST(RasterSurface, DrawsCharacterRunsInTwoColours)
{
    RasterSurface s;
    ASSERT_EQ(CreateSurface(s, 10, 3), 1);
    const uint8_t codes[] = {'L', ' ', 0x05, 'L'};  // a code below 0x20 draws blank
    DrawChars(s, 0, 1, TinyFace(), BANK_NORMAL, codes, 4, kWhite, kBlue);
    EXPECT_EQ(Rows(s),
              "wbbbbbbbbw\n"
              "wwwbbbbbbw\n"
              "..........\n");
    // Cut at the surface's edges: one 'L' loses its left column, the other its bottom row.
    DrawChars(s, -1, 0, TinyFace(), BANK_NORMAL, codes, 1, kRed, 0);
    DrawChars(s, 8, -1, TinyFace(), BANK_NORMAL, codes, 1, kRed, 0);
    EXPECT_EQ(Rows(s),
              "wbbbbbbbbw\n"
              "..wbbbbbbw\n"
              "rr......r.\n");
}

TEST(RasterSurface, StretchCopyDoublesWidthAndHeight)
{
    RasterSurface text;
    RasterSurface window;
    ASSERT_EQ(CreateSurface(text, 4, 2), 1);
    ASSERT_EQ(CreateSurface(window, 6, 4), 1);
    FillRect(text, {0, 0, 1, 1}, kRed);   // bottom-left pel
    FillRect(text, {1, 1, 1, 1}, kBlue);  // the pel above and right of it
    StretchCopy(window, {1, 0, 4, 4}, text, {0, 0, 2, 2});
    EXPECT_EQ(Rows(window),
              "...bb.\n"
              "...bb.\n"
              ".rr...\n"
              ".rr...\n");
}

TEST(RasterSurface, CopyRectMovesOverlappingAreas)
{
    RasterSurface s;
    ASSERT_EQ(CreateSurface(s, 2, 4), 1);
    FillRect(s, {0, 0, 1, 1}, kRed);
    FillRect(s, {1, 1, 1, 1}, kBlue);
    FillRect(s, {0, 2, 2, 1}, kWhite);
    // Scroll the lower three rows up by one, as a scrolling area does.
    CopyRect(s, 0, 1, s, {0, 0, 2, 3});
    EXPECT_EQ(Rows(s),
              "ww\n"
              ".b\n"
              "r.\n"
              "r.\n");
    // And back down: the source is read before anything is written.
    CopyRect(s, 0, 0, s, {0, 1, 2, 3});
    EXPECT_EQ(Rows(s),
              "ww\n"
              "ww\n"
              ".b\n"
              "r.\n");
}

TEST(RasterSurface, CopyRectSavesAndRestoresBetweenSurfaces)
{
    RasterSurface window;
    RasterSurface cursor;
    ASSERT_EQ(CreateSurface(window, 3, 2), 1);
    ASSERT_EQ(CreateSurface(cursor, 4, 2), 1);
    FillRect(window, {2, 0, 1, 2}, kRed);
    CopyRect(cursor, 2, 0, window, {1, 0, 2, 2});  // save the cell under the cursor
    FillRect(window, {1, 0, 2, 2}, kWhite);
    CopyRect(window, 1, 0, cursor, {2, 0, 2, 2});  // and put it back
    EXPECT_EQ(Rows(window), "..r\n..r\n");
}

TEST(RasterSurface, IndexedBitmapsGoThroughTheirPalette)
{
    RasterSurface s;
    ASSERT_EQ(CreateSurface(s, 3, 2), 1);
    uint32_t palette[kPaletteSize] = {};
    palette[1] = kRed;
    palette[2] = kBlue;
    const uint8_t indices[] = {1,  2, 9, 9,   // top row; the stride is 4
                               33, 0, 9, 9};  // 33 is entry 1 by its low five bits
    BlitIndexed(s, 1, 0, indices, 4, 2, 2, palette);
    EXPECT_EQ(Rows(s), ".rb\n.r.\n");
}

// Stretched copies and bitmaps that reach past either surface draw only what lies on both.
TEST(RasterSurface, CopiesAndBitmapsPastTheEdgesDrawWhatIsOnBoth)
{
    RasterSurface source;
    RasterSurface window;
    ASSERT_EQ(CreateSurface(source, 2, 2), 1);
    ASSERT_EQ(CreateSurface(window, 4, 3), 1);
    FillRect(source, {0, 0, 1, 1}, kRed);
    FillRect(window, {0, 0, 4, 3}, kWhite);
    // One to one, from a column left of the source to one right of it, and from a row below it
    // to a row above the window.
    StretchCopy(window, {0, 1, 4, 3}, source, {-1, -1, 4, 3});
    EXPECT_EQ(Rows(window),
              "wr.w\n"
              "wwww\n"
              "wwww\n");

    uint32_t palette[kPaletteSize] = {};
    palette[1] = kRed;
    palette[2] = kBlue;
    const uint8_t indices[] = {1, 1, 1,                     // the top row
                               2, 1, 2};                    // the bottom row
    BlitIndexed(window, -1, 1, indices, 3, 3, 2, palette);  // the first column left of the window
    BlitIndexed(window, 3, -1, indices, 3, 3, 2, palette);  // the top row's first pel only
    EXPECT_EQ(Rows(window),
              "rr.w\n"
              "rbww\n"
              "wwwr\n");
}

}  // namespace
}  // namespace kvd
