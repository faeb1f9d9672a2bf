#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>
#include <fstream>

#include "decoder/render/PngFile.h"

namespace kvd {
namespace {

class PngFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running side by side apart; without it one TearDown
        // would delete the other's files.
        dir_ = std::filesystem::temp_directory_path() / ("kvd_png_test_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Path(const char* name) const { return (dir_ / name).string(); }

    std::filesystem::path dir_;
};

TEST_F(PngFiles, RoundTripsEveryPelTopRowFirst)
{
    RasterSurface s;
    ASSERT_EQ(CreateSurface(s, 5, 3), 1);
    // Gives all 15 pels different values that use all three colour bytes (pel 1 is 0x0A1B2C), so
    // exchanged rows, columns or colour bytes would show in the comparison.
    for (size_t i = 0; i < s.pels.size(); ++i) s.pels[i] = uint32_t(i * 0x0A1B2C) & 0xFFFFFF;
    ASSERT_EQ(WritePng(s, Path("a.png")), 1);
    std::ifstream file(Path("a.png"), std::ios::binary);
    char signature[8];
    file.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");

    RasterSurface back;
    ASSERT_EQ(ReadPng(Path("a.png"), back), 1);
    EXPECT_EQ(back.width, 5);
    EXPECT_EQ(back.height, 3);
    EXPECT_EQ(back.pels, s.pels);
}

// Byte 24 of the file is the bit depth, byte 25 the colour type (3 indexed, 2 RGB).
TEST_F(PngFiles, FewColoursGoOutIndexedManyAsRgbWithTheSamePels)
{
    struct Case {
        uint32_t colours;
        int depth;
        int colourType;
    } cases[] = {{2, 1, 3}, {3, 2, 3}, {16, 4, 3}, {17, 8, 3}, {256, 8, 3}, {257, 8, 2}};
    for (const Case& c : cases) {
        RasterSurface s;
        // At depth 1 a row of 37 pels takes four bytes and five bits of a fifth. The 333 pels are
        // also enough to hold 257 different colours.
        ASSERT_EQ(CreateSurface(s, 37, 9), 1);  // rows that end inside a packed byte
        // The remainder gives exactly c.colours different values, and the largest, 256 * 0x4001 =
        // 0x400100, still fits in 24 bits.
        for (size_t i = 0; i < s.pels.size(); ++i) s.pels[i] = uint32_t(i % c.colours) * 0x4001;
        ASSERT_EQ(WritePng(s, Path("c.png")), 1);
        std::ifstream file(Path("c.png"), std::ios::binary);
        char header[26];
        file.read(header, 26);
        EXPECT_EQ(header[24], c.depth) << c.colours;
        EXPECT_EQ(header[25], c.colourType) << c.colours;
        RasterSurface back;
        ASSERT_EQ(ReadPng(Path("c.png"), back), 1);
        EXPECT_EQ(back.pels, s.pels) << c.colours;
    }
}

// Pages are runs of one colour and rows like the one above, which the writer passes over. Each
// pair of rows moves its runs right by all but one pel, so a run starts under the end of one.
TEST_F(PngFiles, RunsAndRepeatedRowsKeepTheirPels)
{
    for (uint32_t colours : {2u, 4u, 16u, 200u}) {
        RasterSurface s;
        ASSERT_EQ(CreateSurface(s, 37, 12), 1);
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x)
                s.pels[size_t(y) * s.width + x] = uint32_t((x + 100 - 4 * (y / 2)) / 5 % colours) * 0x010203;
        s.pels[5 * 37 + 36] ^= 0x000100;  // a row like the one above but for its last pel
        ASSERT_EQ(WritePng(s, Path("r.png")), 1);
        RasterSurface back;
        ASSERT_EQ(ReadPng(Path("r.png"), back), 1);
        EXPECT_EQ(back.pels, s.pels) << colours;
    }
}

TEST_F(PngFiles, BrokenOrMissingFilesAreRefused)
{
    RasterSurface s;
    EXPECT_EQ(ReadPng(Path("none.png"), s), 0);

    ASSERT_EQ(CreateSurface(s, 40, 40), 1);
    ASSERT_EQ(WritePng(s, Path("cut.png")), 1);
    // Signature and header chunk take the first 33 bytes, so the cut leaves the size readable and
    // the picture incomplete. The surface still holds 40 × 40 pels here, so finding it empty below
    // shows that a failed read clears it.
    std::filesystem::resize_file(Path("cut.png"), 60);
    EXPECT_EQ(ReadPng(Path("cut.png"), s), 0);
    EXPECT_TRUE(s.pels.empty());

    std::ofstream(Path("text.png")) << "not a picture";
    EXPECT_EQ(ReadPng(Path("text.png"), s), 0);

    RasterSurface empty;
    EXPECT_EQ(WritePng(empty, Path("empty.png")), 0);
    EXPECT_EQ(WritePng(s, (dir_ / "no" / "such" / "dir.png").string()), 0);
}

}  // namespace
}  // namespace kvd
