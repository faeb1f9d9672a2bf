// The protocol file's bytes, and the test that refuses the predecessor format.
#include "tests/pages/PagesTestSupport.h"

#include "pages/ProtocolFile.h"

namespace kvd {
namespace {

using ProtocolFile = PagesTest;

// Each record is four header bytes plus its data, appended without padding: 4 + 3 and 4 + 2 give
// the 13 bytes in front of the third record.
TEST_F(ProtocolFile, RecordsFollowEachOtherWithKindAndLengthLittleEndian)
{
    const std::string name = Path("a.PRO");
    ASSERT_TRUE(CreateProtocolFile(name));
    // 291 bytes, a length whose two bytes differ and are not zero, so a swapped order would show:
    // 0x0123 is stored as 23 01.
    const Bytes big(0x0123, 'x');
    ASSERT_TRUE(AppendProtocolRecord(name, 16, Str("abc").data(), 3));
    ASSERT_TRUE(AppendProtocolRecord(name, 4, Str("de").data(), 2));
    ASSERT_TRUE(AppendProtocolRecord(name, 1, big.data(), uint16_t(big.size())));
    const Bytes file = ReadFile(name);
    ASSERT_EQ(file.size(), 13u + 4 + big.size());
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 13),
              Join({{0x10, 0x00, 0x03, 0x00}, Str("abc"), {0x04, 0x00, 0x02, 0x00}, Str("de")}));
    EXPECT_EQ(Bytes(file.begin() + 13, file.begin() + 17), (Bytes{0x01, 0x00, 0x23, 0x01}));
}

// Creating empties a file that exists. Appending to a name that does not exist fails and must not
// bring the file into being.
TEST_F(ProtocolFile, CreatingReplacesAndAppendingNeverCreates)
{
    const std::string name = WriteFile("old.PRO", Str("left over"));
    ASSERT_TRUE(CreateProtocolFile(name));
    EXPECT_TRUE(ReadFile(name).empty());
    EXPECT_FALSE(AppendProtocolRecord(Path("missing.PRO"), 16, Str("a").data(), 1));
    EXPECT_TRUE(ReadFile(Path("missing.PRO")).empty());
    EXPECT_FALSE(CreateProtocolFile(Path("no/such/folder.PRO")));
}

// A file counts as old when the bytes at its odd offsets, up to offset 31, are all 0 or 1 and
// there is at least one of them. That is why a single byte or an empty file is not old.
TEST(OldProtocol, JudgesTheOddBytesOfTheFirst32)
{
    Bytes zeroOne;
    for (int i = 0; i < 16; ++i) zeroOne.insert(zeroOne.end(), {0x00, 0x01});
    Bytes lateBig = zeroOne;
    // Offset 31 is the last one judged; a 2 there is enough to clear the file.
    lateBig[31] = 2;
    Bytes beyond = zeroOne;
    beyond.insert(beyond.end(), {0x55, 0x77});  // offsets 32 and 33 are not judged
    // The header has zeros at offsets 1 and 3, so it is the text that decides: offset 5 holds
    // 0x41.
    const Bytes cept = RecordBytes(16, Str("\x1F\x41\x41Hallo"));
    const struct {
        Bytes head;
        bool old;
    } cases[] = {
        {zeroOne, true},
        {beyond, true},
        {lateBig, false},
        {Bytes{0x10, 0x01, 0x20, 0x00}, true},  // a short file: the bytes present decide
        {Bytes{0x10, 0x00, 0x03}, true},
        {Bytes{0x10}, false},
        {Bytes{}, false},
        {cept, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsOldProtocol(c.head.data(), c.head.size()), c.old) << ::testing::PrintToString(c.head);
}

}  // namespace
}  // namespace kvd
