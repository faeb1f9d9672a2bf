/*
 * Pins the byte layout of an access record and the scrambling of its file form. EncodeZugang and
 * DecodeZugang convert between the struct and kZugangSize bytes, and fixed offsets make a shifted
 * field fail here before it makes existing files unreadable. The scrambler's masks lie in the
 * shared Sys(), so the test that changes them restores the defaults.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "settings/AccessScrambler.h"
#include "settings/SystemSettings.h"
#include "settings/ZugangRecord.h"

namespace kvd {
namespace {

using namespace std::string_literals;

TEST(ZugangRecord, TheDefaultAccessHasTheseBytesAndNoOthers)
{
    ZugangRecord record{};
    ASSERT_EQ(MakeDefaultZugang(record), 1);
    std::vector<uint8_t> bytes(kZugangSize);
    EncodeZugang(record, bytes.data());
    const struct {
        size_t offset;
        std::string bytes;
    } fields[] = {
        {0, "ZDAT"},
        {4, "VER20"},
        {14, "NO_CARRIER,NO_DIALTONE,BUSY"},
        {270, "Gast"},
        {725, "#"},
        {1287, "2400"},
        {1307, "COM1"},
        {1407, "AT Z\\0D~~~"},
        {1917, "AT DP "s + kDefaultEinwahlNummer + "\\0D"},
        {2172, "~~~+++~~~AT H\\0D"},
        {2527, "8,N,1"},
        {2547, "8,N,1"},
        {2575, "\x2d"},  // time-out 45
        {2579, "\x01"},  // CR flag
        {2589, "\x03"},  // command pause
    };
    // No expected value contains a zero byte, so the lengths add up to the non-zero bytes
    // expected. An equal count over the whole record shows that no other field is set.
    size_t nonZero = 0;
    for (const auto& f : fields) {
        EXPECT_EQ(std::string(bytes.begin() + f.offset, bytes.begin() + f.offset + f.bytes.size()), f.bytes)
            << "offset " << f.offset;
        nonZero += f.bytes.size();
    }
    EXPECT_EQ(nonZero, static_cast<size_t>(std::count_if(bytes.begin(), bytes.end(), [](uint8_t b) { return b; })));
}

TEST(ZugangRecord, EveryFileByteButThePortHandleSurvivesDecodeAndEncode)
{
    std::vector<uint8_t> file(kZugangSize);
    // The pattern repeats only after 256 bytes, so a swapped or shifted byte shows up.
    for (size_t i = 0; i < file.size(); ++i) file[i] = static_cast<uint8_t>(i * 7 + 3);
    // The port handle is encoded as zeros whatever the record holds, so the input needs zeros
    // there to compare equal.
    std::fill(file.begin() + 2567, file.begin() + 2571, 0);
    ZugangRecord record{};
    DecodeZugang(file.data(), record);
    // The low byte comes first: bytes 108 and 115 give 108 + 115 * 256 = 29548.
    EXPECT_EQ(record.timeout, file[2575] | file[2576] << 8);
    EXPECT_EQ(record.commandPause, file[2589] | file[2590] << 8);
    EXPECT_EQ(record.teilnehmerNummer[0], static_cast<char>(file[739]));
    EXPECT_EQ(record.datexPriceCheap[3], static_cast<char>(file[2873]));
    std::vector<uint8_t> again(kZugangSize);
    record.portHandle = 0x12345678;
    EncodeZugang(record, again.data());
    EXPECT_EQ(again, file);
}

TEST(ZugangRecord, FieldsAreCutAndReadWithinTheirWidth)
{
    ZugangRecord record{};
    // Thirteen digits are cut to nine, which leaves index 9 for the terminator.
    SetField(record.kennwort, "1234567890123");
    EXPECT_EQ(FieldText(record.kennwort), "123456789");
    EXPECT_EQ(record.kennwort[9], '\0');
    // The magic fills its four bytes without a terminator, so FieldText must stop at the field's
    // width.
    std::memcpy(record.magic, "ZDAT", 4);
    EXPECT_EQ(FieldText(record.magic), "ZDAT");
}

TEST(ZugangRecord, TheScramblerAlternatesItsTwoMasksAndUndoesItself)
{
    Sys().scrambleMasks = {0x11, 0x22};
    uint8_t bytes[5] = {0, 0, 0xFF, 0x22, 0};
    ScrambleAccessData(bytes, sizeof bytes);
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 5), (std::vector<uint8_t>{0x11, 0x22, 0xEE, 0x00, 0x11}));
    ScrambleAccessData(bytes, sizeof bytes);
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 5), (std::vector<uint8_t>{0, 0, 0xFF, 0x22, 0}));
    Sys().scrambleMasks = ScrambleMasks{};
}

}  // namespace
}  // namespace kvd
