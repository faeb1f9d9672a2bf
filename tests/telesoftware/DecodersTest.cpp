// The decompressors of FIF downloads and the check over their output.
#include <gtest/gtest.h>

#include <string>

#include "telesoftware/Crc32.h"
#include "telesoftware/LzhufDecoder.h"
#include "telesoftware/RptDecoder.h"
#include "tools/simulator/LzhufEncoder.h"

namespace kvd {
namespace {

// Gathers the decoder's output in order, however it is divided into writes.
class StringSink : public ByteSink {
public:
    void Write(const uint8_t* data, size_t n) override { text.append(reinterpret_cast<const char*>(data), n); }
    std::string text;
};

std::string Rpt(const std::string& in, RptResult* result = nullptr)
{
    MemorySource source(reinterpret_cast<const uint8_t*>(in.data()), in.size());
    StringSink sink;
    const RptResult r = RptDecode(source, sink);
    if (result) *result = r;
    return sink.text;
}

// size is the length of the unpacked data, which the caller must know; out is replaced, not
// extended.
LzhufResult Lzhuf(const std::string& compressed, uint32_t size, std::string& out)
{
    MemorySource source(reinterpret_cast<const uint8_t*>(compressed.data()), compressed.size());
    StringSink sink;
    const LzhufResult r = LzhufDecode(source, size, sink);
    out = sink.text;
    return r;
}

TEST(Crc32, StandardCheckOfTheNineDigits)
{
    const std::string digits = "123456789";
    const uint32_t running = Crc32Update(kCrc32Start, reinterpret_cast<const uint8_t*>(digits.data()), 9);
    // Crc32Update returns the running value without the final complement, so the test applies it
    // to get the well-known CRC-32 check value.
    EXPECT_EQ(~running, 0xCBF43926u);
}

// 0x12345678 with its bits reversed is 0x1E6A2C48, and the complement of that is 0xE195D3B7.
// Either step alone must be refused, as the last two expectations show.
TEST(Crc32, TheCheckValueComesBitReversedAndComplemented)
{
    const uint32_t running = 0x12345678u;
    EXPECT_TRUE(Crc32MatchesCheckValue(running, 0xE195D3B7u));
    EXPECT_FALSE(Crc32MatchesCheckValue(running, 0x1E6A2C48u));
    EXPECT_FALSE(Crc32MatchesCheckValue(running, ~running));
}

TEST(Rpt, UnitsDecodeAsTheTableSays)
{
    // 0x12 is the marker, and the count after it is the run's full length plus 31: A 12 23 gives
    // 0x23 - 31 = 4 letters, the first included. A doubled marker stands for the byte 0x12 itself,
    // which can then be repeated too. A marker with no byte before it is a format error. The
    // literals are split because a hexadecimal escape would swallow a following C.
    struct Case {
        std::string in, out;
        RptResult result;
    } cases[] = {
        {"\x41\x12\x23\x42", "AAAAB", RptResult::Complete},
        {"\x12\x12\x43",
         "\x12"
         "C",
         RptResult::Complete},
        {std::string("\x12\x12\x12\x22", 4), "\x12\x12\x12", RptResult::Complete},
        {"\x12\x43", "", RptResult::FormatError},
        {"A\x12\x1F", "", RptResult::Complete},  // a count of 31 repeats nothing
        {"A\x12\x12\x12\x21", "A\x12\x12", RptResult::Complete},
        {"XY", "XY", RptResult::Complete},
        {"X\x12", "", RptResult::Complete},  // cut off after its marker
        {"", "", RptResult::Complete},
    };
    for (const Case& c : cases) {
        RptResult result;
        const std::string out = Rpt(c.in, &result);
        EXPECT_EQ(out, c.out) << "input of " << c.in.size() << " bytes";
        EXPECT_EQ(result, c.result);
    }
}

TEST(Rpt, AFormatErrorKeepsWhatCameBefore)
{
    RptResult result;
    EXPECT_EQ(Rpt("AB\x12\x12"
                  "C\x12\x41"
                  "D\x12\x41",
                  &result),
              "AB\x12" + std::string(0x41 - 31, 'C') + std::string(0x41 - 31, 'D'));
    EXPECT_EQ(result, RptResult::Complete);
    // The run of 0x22 - 31 = 3 letters is finished, so the next marker has no byte left to repeat;
    // the three letters stay in the output.
    EXPECT_EQ(Rpt("A\x12\x22"
                  "\x12Z",
                  &result),
              "AAA");
    EXPECT_EQ(result, RptResult::FormatError);
}

TEST(Lzhuf, SizeZeroGivesNothing)
{
    std::string out;
    const LzhufResult r = Lzhuf("", 0, out);
    EXPECT_EQ(r.written, 0u);
    // Nothing is wanted, so even an empty source does not count as ended.
    EXPECT_FALSE(r.inputEnded);
    EXPECT_TRUE(out.empty());
}

// Builds repeatable data from a fixed seed: whole words give the encoder repetitions, single bytes
// in between break them up. The last piece may overshoot, hence the final resize.
std::string Mixed(size_t size)
{
    std::string text;
    uint32_t state = 12345;
    const char* words[] = {"Bildschirmtext ", "Seite ", "Telesoftware ", "\x1b\x23\x20\x41", "Datex-J ", "\n"};
    while (text.size() < size) {
        state = state * 1103515245u + 12345u;
        if ((state >> 16) % 5 == 0)
            text += static_cast<char>(state >> 24);
        else
            text += words[(state >> 20) % 6];
    }
    text.resize(size);
    return text;
}

TEST(Lzhuf, FilesFromTheIndependentEncoderDecodeByteIdentical)
{
    std::string allBytes;
    // 7 and 256 share no factor, so each 256 steps yield every byte value once, and the same
    // sequence comes three times.
    for (int i = 0; i < 256 * 3; ++i) allBytes += static_cast<char>(i * 7);
    const std::string cases[] = {
        "A",
        "abc",
        std::string(10000, ' '),  // the spaces the ring starts with
        std::string(5000, '\x12'),
        allBytes,
        Mixed(3000),
        Mixed(200000),  // long enough for the tree to be rebuilt many times
    };
    for (const std::string& original : cases) {
        const std::string compressed = LzhufEncode(original);
        std::string out;
        const LzhufResult r = Lzhuf(compressed, static_cast<uint32_t>(original.size()), out);
        EXPECT_EQ(r.written, original.size());
        EXPECT_FALSE(r.inputEnded);
        // Compared as a truth value so that a failure does not print up to 200000 bytes.
        EXPECT_TRUE(out == original) << "original of " << original.size() << " bytes";
    }
}

TEST(Lzhuf, DataThatRunsOutEndsTheOutputAndNeverItsSize)
{
    const std::string original = Mixed(50000);
    const std::string compressed = LzhufEncode(original);
    std::string out;
    LzhufResult r = Lzhuf(compressed.substr(0, compressed.size() / 2), 50000, out);
    EXPECT_TRUE(r.inputEnded);
    EXPECT_LT(r.written, 50000u);
    // Must stop the test here, since size() - 60 below would wrap for a shorter output. The last
    // 60 bytes are left out as a margin for what is decoded around the cut.
    ASSERT_GT(out.size(), 60u);
    EXPECT_TRUE(out.substr(0, out.size() - 60) == original.substr(0, out.size() - 60));
    // A size far beyond what the data hold is not written out as zeros.
    r = Lzhuf(compressed, 0xFFFFFFFFu, out);
    EXPECT_TRUE(r.inputEnded);
    // Fewer than 64 bytes may follow the original; its 50000 bytes must be intact.
    EXPECT_LT(r.written, 50000u + 64);
    EXPECT_TRUE(out.substr(0, 50000) == original);
}

}  // namespace
}  // namespace kvd
