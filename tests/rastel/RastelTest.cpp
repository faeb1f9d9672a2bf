#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "decoder/render/DrcsScaling.h"
#include "decoder/render/RastelLibrary.h"

namespace kvd {
namespace {

class Rastel : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(LoadRastel(KVD_TEST_PROGRAM_DIR, library_), RASTEL_LOADED); }
    static void TearDownTestSuite() { FreeRastel(library_); }
    void SetUp() override
    {
        std::memset(planes_, 0, sizeof planes_);
        std::memset(&work_, 0xEE, sizeof work_);
        std::memset(&pixels_, 0xEE, sizeof pixels_);
        const uint16_t identity[4] = {0, 1, 2, 3};
        library_.DefDCLUT(identity);
    }
    // Pixel row r of plane p as stored in the page model.
    void SetRow(int plane, int row, uint8_t first, uint8_t second)
    {
        planes_[plane * 24 + 2 * row] = first;
        planes_[plane * 24 + 2 * row + 1] = second;
    }

    static RastelLibrary library_;
    uint8_t planes_[4 * 24];
    RastelWorkArea work_;
    RastelPixelArea pixels_;
};

RastelLibrary Rastel::library_;

TEST_F(Rastel, SixPelCharactersAreDoubledAcrossAndShortOnesDown)
{
    // Pels 0 and 5 of row 0: three pels in bits 2..0 of each byte; other bits are not pels.
    SetRow(0, 0, 0x04 | 0x38, 0x01 | 0x38);
    SetRow(1, 2, 0x01, 0x04);  // plane 1, row 2: pels 2 and 3
    ASSERT_EQ(library_.Convert6To12(&work_, planes_, 12, 2), 1);
    EXPECT_EQ(work_.rows[0][0], 0xC03);
    EXPECT_EQ(work_.rows[0][1], 0);
    EXPECT_EQ(work_.rows[1][2], 0x0F0);
    EXPECT_EQ(work_.rows[2][0], 0);  // planes beyond the depth are clear

    // A 6 × 6 character: row 2 becomes pattern rows 4 and 5.
    ASSERT_EQ(library_.Convert6To12(&work_, planes_, 6, 2), 1);
    EXPECT_EQ(work_.rows[1][4], 0x0F0);
    EXPECT_EQ(work_.rows[1][5], 0x0F0);
    EXPECT_EQ(work_.rows[1][2], 0);
    EXPECT_EQ(work_.rows[0][1], 0xC03);
}

TEST_F(Rastel, TwelvePelCharactersKeepTheirPels)
{
    SetRow(0, 0, 0x21, 0x3F);
    SetRow(0, 9, 0xC0 | 0x01, 0x00);  // only the low six bits of a byte are pels
    ASSERT_EQ(library_.Convert12To12(&work_, planes_, 10, 1), 1);
    EXPECT_EQ(work_.rows[0][0], 0x87F);
    EXPECT_EQ(work_.rows[0][9], 0x040);
    EXPECT_EQ(work_.rows[0][10], 0);
}

TEST_F(Rastel, RefusesFormatsNoCharacterHas)
{
    for (auto [rows, depth] : {std::pair{7, 1}, {0, 1}, {13, 1}, {12, 3}, {12, 0}, {10, 8}}) {
        EXPECT_EQ(library_.Convert6To12(&work_, planes_, rows, depth), 0) << rows << " " << depth;
        EXPECT_EQ(library_.Convert12To12(&work_, planes_, rows, depth), 0) << rows << " " << depth;
    }
    EXPECT_EQ(library_.Convert12To12(nullptr, planes_, 12, 1), 0);
    EXPECT_EQ(library_.WriteMonoBitmap(&work_, 9, &pixels_, 7, 0, 0), 0);
    EXPECT_EQ(library_.WriteMonoBitmap(&work_, 12, &pixels_, 32, 0, 0), 0);
    EXPECT_EQ(pixels_.pels[0][0], 0xEE);  // nothing written
}

TEST_F(Rastel, TwoColoursWithUnderline)
{
    SetRow(0, 0, 0x20, 0x01);  // pels 0 and 11
    ASSERT_EQ(library_.Convert12To12(&work_, planes_, 10, 1), 1);
    ASSERT_EQ(library_.WriteMonoBitmap(&work_, 10, &pixels_, 7, 4, 1), 1);
    EXPECT_EQ(pixels_.pels[0][0], 7);
    EXPECT_EQ(pixels_.pels[0][1], 4);
    EXPECT_EQ(pixels_.pels[0][11], 7);
    EXPECT_EQ(pixels_.pels[8][5], 4);
    for (int column = 0; column < 12; ++column) EXPECT_EQ(pixels_.pels[9][column], 7);  // the underline
    EXPECT_EQ(pixels_.pels[10][0], 0xEE);  // a 10-row pattern writes 10 rows
}

TEST_F(Rastel, FourColoursThroughTheDclut)
{
    // Row 0: pel values 0, 1, 2, 3 in pattern columns 0-2, 3-5, 6-8, 9-11.
    SetRow(0, 0, 0x07, 0x07);                        // plane 0: pels 3..5 and 9..11 of a 12-pel row
    SetRow(1, 0, 0x00, 0x3F);                        // plane 1: pels 6..11
    const uint16_t dclut[4] = {1, 8, 3, 20 | 0x20};  // entry 1 names colour 8; entry 3 has a stray bit
    ASSERT_EQ(library_.DefDCLUT(dclut), 1);
    ASSERT_EQ(library_.Convert12To12(&work_, planes_, 12, 2), 1);
    ASSERT_EQ(library_.Write4ColBitmap(&work_, 12, &pixels_, 4, 2), 1);
    EXPECT_EQ(pixels_.pels[0][0], 1);
    EXPECT_EQ(pixels_.pels[0][3], 4);  // colour 8 shows the background
    EXPECT_EQ(pixels_.pels[0][6], 3);
    EXPECT_EQ(pixels_.pels[0][9], 20);
    ASSERT_EQ(library_.Write4ColBitmap(&work_, 12, &pixels_, 8, 2), 1);
    EXPECT_EQ(pixels_.pels[0][3], 2);  // and the row colour when the background is 8 itself
    EXPECT_EQ(pixels_.pels[1][0], 1);  // value 0 everywhere else
}

TEST_F(Rastel, SixteenColoursTakeTheUpperHalfOfTheColourTable)
{
    SetRow(0, 0, 0x04, 0x00);
    SetRow(1, 0, 0x04, 0x00);
    SetRow(3, 0, 0x04, 0x00);
    ASSERT_EQ(library_.Convert6To12(&work_, planes_, 12, 4), 1);
    ASSERT_EQ(library_.Write16ColBitmap(&work_, 12, &pixels_), 1);
    EXPECT_EQ(pixels_.pels[0][0], 16 + 0b1011);
    EXPECT_EQ(pixels_.pels[0][1], 16 + 0b1011);
    EXPECT_EQ(pixels_.pels[0][2], 16);
}

TEST_F(Rastel, StretchesByTheDrcsScalingTables)
{
    for (int row = 0; row < 12; ++row)
        for (int column = 0; column < 12; ++column) pixels_.pels[row][column] = uint8_t(row * 16 + column);
    DrcsScaling s = MakeDrcsScaling(8, 14);  // columns 0,1,1,0,1,1,...; rows of 10: 1,1,2,1,2,...
    const int stride = 20;
    std::vector<uint8_t> out(stride * 28, 0xEE);
    std::vector<uint8_t> scratch(stride);
    ASSERT_EQ(library_.StretchBitmap(scratch.data(), out.data() + 2, &pixels_, 10, s.columnWidths, s.rowHeights10, 2, 2,
                                     stride),
              1);
    // Double size: 16 pels across from x 2, 28 rows; column 0 has no pels, column 1 two.
    const uint8_t firstRow[] = {0xEE, 0xEE, 1, 1, 2, 2, 4, 4, 5, 5, 7, 7, 8, 8, 10, 10, 11, 11, 0xEE, 0xEE};
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + stride),
              std::vector<uint8_t>(std::begin(firstRow), std::end(firstRow)));
    // Row heights 1, 1, 2 doubled: pixel row 2 fills output rows 4 to 7, pixel row 9 the last two.
    EXPECT_EQ(out[3 * stride + 2], 0x11);
    EXPECT_EQ(out[4 * stride + 2], 0x21);
    EXPECT_EQ(out[7 * stride + 2], 0x21);
    EXPECT_EQ(out[8 * stride + 2], 0x31);
    EXPECT_EQ(out[27 * stride + 2], 0x91);

    // An output wider than the destination is refused and writes nothing.
    std::vector<uint8_t> narrow(8 * 28, 0xEE);
    EXPECT_EQ(
        library_.StretchBitmap(scratch.data(), narrow.data(), &pixels_, 10, s.columnWidths, s.rowHeights10, 1, 2, 8),
        0);
    EXPECT_EQ(narrow, std::vector<uint8_t>(8 * 28, 0xEE));
    EXPECT_EQ(
        library_.StretchBitmap(scratch.data(), out.data(), &pixels_, 11, s.columnWidths, s.rowHeights10, 1, 1, stride),
        0);
    EXPECT_EQ(
        library_.StretchBitmap(scratch.data(), out.data(), &pixels_, 12, s.columnWidths, s.rowHeights12, 3, 1, stride),
        0);
}

}  // namespace
}  // namespace kvd
