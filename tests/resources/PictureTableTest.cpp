// The pictures as the build renders them into the program directory.
#include "resources/PictureTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "resources/DialogTemplate.h"

namespace kvd {
namespace {

namespace fs = std::filesystem;

// A missing file gives an empty vector, which the size check in ExpectPng then reports.
std::vector<uint8_t> ReadProgramFile(const std::string& relative)
{
    std::ifstream in(fs::path(KVD_PROGRAM_DIR) / relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads four bytes with the highest first, so 00 00 01 00 gives 256. The caller has to make sure
// that at + 3 lies inside the vector.
uint32_t BigEndian32(const std::vector<uint8_t>& b, size_t at)
{
    // Without the casts a byte would be shifted as a signed int, and 0x80 or more shifted by 24
    // does not fit one.
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// Checks the PNG signature and the size in its header chunk.
void ExpectPng(const std::string& relative, int width, int height)
{
    const std::vector<uint8_t> png = ReadProgramFile(relative);
    // The reads below end at byte 23: 8 bytes of signature, 4 of chunk length, 4 of chunk type,
    // then 4 each for width and height.
    ASSERT_GE(png.size(), 24u) << relative;
    const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), png.begin())) << relative;
    EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR") << relative;
    EXPECT_EQ(BigEndian32(png, 16), uint32_t(width)) << relative;
    EXPECT_EQ(BigEndian32(png, 20), uint32_t(height)) << relative;
}

TEST(Pictures, EveryBitmapIsRenderedInItsSize)
{
    // A fatal failure inside ExpectPng leaves that helper and not this loop, so the remaining
    // pictures are still checked.
    for (auto table : {BitmapResources(), KeypadBitmaps()})
        for (const BitmapResource& b : table) ExpectPng(BitmapFile(b.id), b.width, b.height);
}

TEST(Pictures, EveryIconSizeIsRendered)
{
    for (int size : ProgramIconSizes()) ExpectPng(ProgramIconFile(size), size, size);
}

TEST(Pictures, EveryButtonHasADifferentPressedPicture)
{
    // The pressed picture has the button's number plus one, so 1010 pairs with 1011. The keypad
    // follows the same rule with the even numbers from 100 to 132.
    std::vector<int> buttons = {1010, 1015, 1025, 1070, 1075, 1100, 1115, 1130};
    for (int key = 100; key <= 132; key += 2) buttons.push_back(key);
    for (int button : buttons) {
        ASSERT_FALSE(BitmapFile(button).empty()) << button;
        ASSERT_FALSE(BitmapFile(button + 1).empty()) << button + 1;
        // Two missing files would both read as empty and count as equal, so this also fails when
        // neither picture was rendered.
        EXPECT_NE(ReadProgramFile(BitmapFile(button)), ReadProgramFile(BitmapFile(button + 1))) << button;
    }
}

TEST(Pictures, DialogPicturesNameKnownBitmaps)
{
    for (int id = 1; id < 10000; ++id) {
        const DialogTemplate* d = FindDialogTemplate(id);
        if (!d) continue;
        for (size_t i = 0; i < d->controlCount; ++i) {
            if (d->controls[i].kind == ControlKind::Picture) {
                // A picture control carries its bitmap number as decimal text. Text that is no
                // number becomes 0 in atoi and is looked up as that.
                EXPECT_FALSE(BitmapFile(std::atoi(d->controls[i].text)).empty()) << id;
            }
        }
    }
}

TEST(Pictures, UnknownIdsAndSizesNameNoFile)
{
    // An unknown bitmap or icon size gives an empty name, so callers can test for it before
    // opening a file.
    EXPECT_EQ(BitmapFile(1012), "");
    EXPECT_EQ(ProgramIconFile(20), "");
    EXPECT_EQ(BitmapFile(kLogoBitmapId), "PICTURES/210.png");
}

}  // namespace
}  // namespace kvd
