// The macro file's tokens: their sizes, how they are written and read back,
// and what a reader does with files cut short or holding unknown types.
#include <gtest/gtest.h>

#include <vector>

#include "automation/MacroFile.h"

namespace kvd {
namespace {

// The cases list each type number by hand, so a renumbered constant or a changed field width fails
// here. A size counts the type byte itself: type 7 is the type and one data byte, type 18 the type
// and two. Text tokens come to 256 bytes, except type 3, which has one byte more.
TEST(MacroFileTest, EveryTokenHasItsSize)
{
    const struct {
        uint8_t type;
        size_t size;
    } cases[] = {{1, 1},  {2, 256}, {3, 257},  {7, 2},  {8, 2},  {9, 256}, {10, 256}, {11, 256}, {12, 1}, {13, 2},
                 {14, 1}, {15, 1},  {17, 256}, {18, 3}, {19, 1}, {20, 3},  {21, 256}, {22, 256}, {23, 1}, {24, 1}};
    for (const auto& c : cases) EXPECT_EQ(MacroTokenSize(c.type), c.size) << int(c.type);
    // Size 0 stands for a type the format does not know, which is how gaps such as 4 to 6 and 16
    // differ from tokens without data, whose size is 1.
    for (int type : {0, 4, 5, 6, 16, 25, 255}) EXPECT_EQ(MacroTokenSize(static_cast<uint8_t>(type)), 0u) << type;
}

TEST(MacroFileTest, TheRecordingOfADialTwoCodesAPageEndAndAHangUpIs265Bytes)
{
    // The 0xEE filling makes the padding visible: the bytes behind "Gast" come out as zero only if
    // the append writes the whole field.
    std::vector<uint8_t> buffer(kMacroFileMax, 0xEE);
    size_t length = 0;
    ASSERT_TRUE(AppendMacroToken(buffer.data(), length, MACRO_ACCESS, "Gast"));
    ASSERT_TRUE(AppendMacroToken(buffer.data(), length, MACRO_DIAL));
    ASSERT_TRUE(AppendMacroToken(buffer.data(), length, MACRO_CODE, {}, 0x13));
    ASSERT_TRUE(AppendMacroToken(buffer.data(), length, MACRO_CODE, {}, 0x1C));
    ASSERT_TRUE(AppendMacroToken(buffer.data(), length, MACRO_WAIT));
    ASSERT_TRUE(AppendMacroToken(buffer.data(), length, MACRO_HANGUP));
    ASSERT_TRUE(AppendMacroToken(buffer.data(), length, MACRO_END));
    // The sum is 257 for the access, 1 for the dial, 2 and 2 for the codes, and 1 each for wait,
    // hang-up and end.
    ASSERT_EQ(length, 265u);

    std::vector<uint8_t> expected(265, 0);
    expected[0] = 3;
    std::copy_n("Gast", 4, expected.begin() + 1);
    const uint8_t tail[] = {14, 13, 0x13, 13, 0x1C, 12, 15, 1};
    std::copy(std::begin(tail), std::end(tail), expected.begin() + 257);
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 265), expected);
}

TEST(MacroFileTest, TokensReadBackAsWritten)
{
    std::vector<uint8_t> buffer(kMacroFileMax);
    size_t length = 0;
    AppendMacroToken(buffer.data(), length, MACRO_SAVE_TEXT, "/home/u/seite.txt");
    AppendMacroToken(buffer.data(), length, MACRO_CLIP_START, {}, 2, 3);
    AppendMacroToken(buffer.data(), length, MACRO_PRINT_GRAPHIC, {}, 3);
    MacroToken t;
    ASSERT_TRUE(ReadMacroToken(buffer.data(), length, 0, t));
    EXPECT_EQ(t.type, MACRO_SAVE_TEXT);
    EXPECT_EQ(t.text, "/home/u/seite.txt");
    // The offsets are running sums of the token sizes: the text token fills 0 to 255, the clip
    // start 256 to 258, and the print token starts at 259.
    ASSERT_TRUE(ReadMacroToken(buffer.data(), length, 256, t));
    EXPECT_EQ(t.column, 2);
    EXPECT_EQ(t.row, 3);
    ASSERT_TRUE(ReadMacroToken(buffer.data(), length, 259, t));
    EXPECT_EQ(t.byte, 3);
    EXPECT_EQ(t.size, 2u);
    EXPECT_FALSE(ReadMacroToken(buffer.data(), length, length, t));
}

TEST(MacroFileTest, ALongTextKeepsItsTerminatorAndAFieldWithoutOneIsReadToItsEnd)
{
    std::vector<uint8_t> buffer(kMacroFileMax);
    size_t length = 0;
    const std::string name(400, 'x');
    AppendMacroToken(buffer.data(), length, MACRO_ACCESS, name);
    AppendMacroToken(buffer.data(), length, MACRO_SAVE_PICTURE, name);
    MacroToken t;
    ASSERT_TRUE(ReadMacroToken(buffer.data(), length, 0, t));
    // The access token has 257 bytes; without the type byte and the terminator, 255 characters of
    // the 400 remain. The picture token below is one byte smaller and keeps 254.
    EXPECT_EQ(t.text, std::string(255, 'x'));
    ASSERT_TRUE(ReadMacroToken(buffer.data(), length, 257, t));
    EXPECT_EQ(t.text, std::string(254, 'x'));

    // All 255 bytes behind the type are 'y' with no zero among them, so the reader has to stop at
    // the field's end and not search on for a terminator.
    std::vector<uint8_t> unterminated(256, 'y');
    unterminated[0] = MACRO_LOAD_PICTURE;
    ASSERT_TRUE(ReadMacroToken(unterminated.data(), unterminated.size(), 0, t));
    EXPECT_EQ(t.text, std::string(255, 'y'));
}

TEST(MacroFileTest, ATokenCutShortOrOfUnknownTypeIsNotRead)
{
    const uint8_t cut[] = {MACRO_CLIP_DRAG, 5};
    const uint8_t unknown[] = {16, 0, 0};
    MacroToken t;
    EXPECT_FALSE(ReadMacroToken(cut, sizeof cut, 0, t));
    EXPECT_FALSE(ReadMacroToken(unknown, sizeof unknown, 0, t));
}

TEST(MacroFileTest, ATokenThatWouldOverflowTheBufferIsNotWritten)
{
    std::vector<uint8_t> buffer(kMacroFileMax);
    // This leaves 255 bytes, one too few for the 256-byte text token. The refused append must
    // leave the length alone, so that the 2-byte code still fits afterwards.
    size_t length = kMacroFileMax - 255;
    EXPECT_FALSE(AppendMacroToken(buffer.data(), length, MACRO_SAVE_TEXT, "a"));
    EXPECT_EQ(length, kMacroFileMax - 255);
    EXPECT_TRUE(AppendMacroToken(buffer.data(), length, MACRO_CODE, {}, 'a'));
    length = kMacroFileMax;
    EXPECT_FALSE(AppendMacroToken(buffer.data(), length, MACRO_END));
}

}  // namespace
}  // namespace kvd
