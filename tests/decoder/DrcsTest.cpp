/*
 * Sends DRCS headers and character patterns and reads the resulting format and pattern store from
 * the page model. A header after US 23 20 sets the format in which later pattern units are read,
 * so the pattern tests send one first. The last test decodes a real page and checks that the DRCS
 * characters it shows have been defined.
 */
#include "decoder/CeptCodes.h"
#include "tests/decoder/DecoderTestSupport.h"

#include <filesystem>

namespace kvd {
namespace {

using Drcs = DecoderTest;

using namespace cept;

struct HeaderCase {
    std::vector<uint8_t> header;  // the bytes after US 0x23 0x20
    // The step is the distance to the record of the next character: a character with step 2 takes
    // two records.
    int bytesPerPlane, width, depth, step;
};

TEST_F(Drcs, HeadersSetTheFormatOfTheFollowingPatterns)
{
    // A pattern row takes two bytes at either width, so 24 bytes per plane mean 12 rows, 20 mean
    // 10 and 10 mean 5.
    const HeaderCase cases[] = {
        {{0x28, 0x20, 0x40, 0x46, 0x41}, 24, 12, 1, 1},
        {{0x20, 0x40, 0x47, 0x42}, 20, 12, 2, 2},
        {{0x20, 0x20, 0x4C, 0x44}, 10, 6, 4, 1},
        {{0x4A, 0x44}, 24, 6, 4, 2},
        {{0x30, 0x4F, 0x41}, 12, 6, 1, 1},
        {{0x30, 0x4B, 0x49}, 20, 6, 1, 1},
    };
    for (const HeaderCase& c : cases) {
        // Some headers leave bytes out, and without this they would build on the format of the
        // case before.
        FreshDecoder();
        Feed(Bytes({{US, 0x23, 0x20}, c.header}));
        const DecoderScreen& s = Screen();
        EXPECT_EQ(+s.drcsBytesPerPlane, c.bytesPerPlane) << int(c.header[0]);
        EXPECT_EQ(+s.drcsWidth, c.width) << int(c.header[0]);
        EXPECT_EQ(+s.drcsDepth, c.depth) << int(c.header[0]);
        EXPECT_EQ(+s.drcsStep, c.step) << int(c.header[0]);
    }
}

TEST_F(Drcs, ClearingHeaderEmptiesTheStoreAndAnInvalidFormatKeepsTheOldOne)
{
    // Planted so that there is something for the clearing header, the one with 0x28, to remove.
    Screen().drcs[7].rows = 12;
    Feed({US, 0x23, 0x20, 0x28, 0x20, 0x40, 0x46, 0x41});
    EXPECT_EQ(+Screen().drcs[7].rows, 0);
    EXPECT_EQ(+Screen().drcsCleared, 1);
    // This header has no 0x28 and asks for an invalid size, so the 24 bytes per plane set above
    // must remain.
    Feed({US, 0x23, 0x20, 0x20, 0x40, 0x55, 0x42});
    EXPECT_EQ(+Screen().drcsBytesPerPlane, 24);
    EXPECT_EQ(+Screen().drcsCleared, 0);
}

TEST_F(Drcs, PatternFillsAPlaneAndAMarkerAgainStartsTheNextCharacter)
{
    // 0x21 addresses record 1, the code less 0x20, and 0x30 names plane 0.
    std::vector<uint8_t> stream = {US, 0x23, 0x20, 0x28, 0x20, 0x40, 0x46, 0x41, US, 0x23, 0x21, 0x30};
    stream.insert(stream.end(), 24, 0x7F);
    // The plane is full after 24 bytes, so the second 0x30 moves on to record 2. There 2D fills
    // bytes 0 and 1, 2C bytes 2 and 3, 22 repeats that row into 4 to 7, and 2F fills from byte 8
    // on.
    stream.insert(stream.end(), {0x30, 0x2D, 0x2C, 0x22, 0x2F});
    Feed(Bytes({stream, {US, 0x41, 0x41}}));
    const DrcsCharacter& one = Screen().drcs[1];
    EXPECT_EQ(+one.rows, 12);
    EXPECT_EQ(+one.width, 12);
    EXPECT_EQ(+one.depth, 1);
    for (uint8_t b : one.planes[0]) ASSERT_EQ(b, 0x3F);
    const DrcsCharacter& two = Screen().drcs[2];
    EXPECT_EQ(+two.planes[0][0], 0x3F) << "row of ones";
    EXPECT_EQ(+two.planes[0][2], 0x00) << "row of zeros";
    EXPECT_EQ(+two.planes[0][4], 0x00) << "the last row repeated twice";
    EXPECT_EQ(+two.planes[0][8], 0x3F) << "the rest filled with ones";
    EXPECT_EQ(+two.planes[0][23], 0x3F);
    EXPECT_EQ(+Screen().drcsCharacter, 2);
}

TEST_F(Drcs, FourColourCharactersTakeTwoRecords)
{
    std::vector<uint8_t> stream = {US, 0x23, 0x20, 0x20, 0x40, 0x46, 0x42, US, 0x23, 0x25, 0x30, 0x20, 0x31, 0x2F};
    // Makes record 6 look defined, so that the test can see it being cleared as the second half of
    // character 5.
    Screen().drcs[6].rows = 12;
    Feed(Bytes({stream, {0x30, 0x20, US}}));
    const DecoderScreen& s = Screen();
    EXPECT_EQ(+s.drcs[5].depth, 2);
    EXPECT_EQ(+s.drcs[5].planes[1][23], 0x3F);
    EXPECT_EQ(+s.drcs[6].rows, 0) << "the record in between is cleared";
    // The marker for plane 0 came a second time, which starts the next character at 5 + 2 = 7.
    EXPECT_EQ(+s.drcsCharacter, 7);
}

TEST_F(Drcs, SixPixelCharactersKeepThreePixelsAByteAndPlanesCanBeCopies)
{
    // Planes 0 and 1 are named with no pattern in between, so both get the same one. The six low
    // bits of a byte are split in two: 0x65 holds 100101, which gives 4 and 5.
    Feed({US, 0x23, 0x20, 0x4C, 0x41, US, 0x23, 0x22, 0x30, 0x31, 0x7F, 0x65, 0x00});
    const DrcsCharacter& c = Screen().drcs[2];
    EXPECT_EQ(+c.rows, 5);
    EXPECT_EQ(+c.width, 6);
    EXPECT_EQ(+c.planes[1][0], 0x07);
    EXPECT_EQ(+c.planes[1][1], 0x07);
    EXPECT_EQ(+c.planes[1][2], 0x04);
    EXPECT_EQ(+c.planes[1][3], 0x05);
    EXPECT_EQ(+c.planes[0][2], 0x04) << "plane 0 is a copy of plane 1";
}

TEST_F(Drcs, AControlByteEndsThePatternAndAUsStartsTheNextSequence)
{
    // The pattern stops after one byte, 0x41, whose low six bits are 1. The US is not swallowed:
    // it addresses row 1, column 2.
    Feed({US, 0x23, 0x20, 0x46, 0x41, US, 0x23, 0x21, 0x30, 0x41, US, 0x42, 0x43});
    EXPECT_EQ(+Screen().drcs[1].planes[0][0], 0x01);
    EXPECT_EQ(CursorRow(), 1);
    EXPECT_EQ(CursorColumn(), 2);
}

TEST_F(Drcs, RealPagesFillTheStore)
{
    const std::filesystem::path page = std::filesystem::path(KVD_PAGES_DIR) / "pconline-1993" / "01PC.CPT";
    if (!std::filesystem::exists(page)) GTEST_SKIP() << page;
    Feed(ReadFileBytes(page.string()));
    int defined = 0, used = 0;
    for (const DrcsCharacter& c : Screen().drcs) defined += c.rows != 0;
    for (int row = 0; row <= LastRow(); ++row)
        for (int column = 0; column <= LastColumn(); ++column) {
            const ScreenCell& cell = CellAt(row, column);
            if (CellSet(cell) == SET_DRCS && CellCode(cell) != 0x20) {
                ++used;
                // The store is indexed by the code less 0x20, and a record without rows has not
                // been defined.
                EXPECT_NE(+Screen().drcs[CellCode(cell) - 0x20].rows, 0) << row << "," << column;
            }
        }
    // Without these counts the test would also pass on a page where nothing was decoded.
    EXPECT_GT(defined, 10);
    EXPECT_GT(used, 10);
}

}  // namespace
}  // namespace kvd
