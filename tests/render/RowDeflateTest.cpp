#include "decoder/render/RowDeflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>

namespace kvd {
namespace {

std::vector<uint8_t> Deflated(const std::vector<uint8_t>& data, size_t rowBytes, RowCodes codes)
{
    std::vector<uint8_t> out(DeflateBound(data.size()));
    out.resize(size_t(DeflateRows(data.data(), data.size(), rowBytes, codes, out.data()) - out.data()));
    return out;
}

std::vector<uint8_t> Inflated(const std::vector<uint8_t>& stream, size_t expected)
{
    std::vector<uint8_t> out(expected + 1);  // room for one byte too many
    uLongf length = uLongf(out.size());
    EXPECT_EQ(uncompress(out.data(), &length, stream.data(), uLong(stream.size())), Z_OK);
    out.resize(length);
    return out;
}

struct Case {
    const char* what;
    size_t rowBytes;
    std::vector<uint8_t> data;
};

std::vector<uint8_t> Repeated(std::vector<uint8_t> row, int times)
{
    std::vector<uint8_t> out;
    for (int i = 0; i < times; ++i) out.insert(out.end(), row.begin(), row.end());
    return out;
}

std::vector<uint8_t> Noise(size_t length, unsigned seed, int values)
{
    std::mt19937 random(seed);
    std::vector<uint8_t> out(length);
    for (uint8_t& byte : out) byte = uint8_t(random() % values);
    return out;
}

// Runs and rows at the edges of the longest match, rows beyond the window, and bytes with no
// match at all: zlib reads back every byte, and the stream's own check (Adler-32, which zlib
// compares with its own) holds.
TEST(RowDeflate, ZlibInflatesEveryStreamToItsBytes)
{
    std::vector<uint8_t> rowsOfRuns;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 481; ++x) rowsOfRuns.push_back(uint8_t(x == 0 ? 0 : (x + y / 10 * 7) / 12));
    std::vector<uint8_t> partlyAlike = Noise(4 * 97, 1, 4);
    for (size_t i = 97; i < partlyAlike.size(); i += 5) partlyAlike[i] = partlyAlike[i - 97];
    const Case cases[] = {
        {"nothing", 10, {}},
        {"one byte", 1, {7}},
        {"two bytes", 1, {7, 7}},
        {"a run of the longest match", 300, std::vector<uint8_t>(259, 0)},
        {"a run one past the longest match", 300, std::vector<uint8_t>(260, 0xFF)},
        {"a long run", 1000, std::vector<uint8_t>(100000, 0x90)},
        {"page-like rows", 481, rowsOfRuns},
        {"rows alike in parts", 97, partlyAlike},
        {"repeated rows", 241, Repeated(Noise(241, 2, 256), 20)},
        {"rows farther apart than the window", 40000, Repeated(Noise(40000, 3, 256), 2)},
        {"rows one byte long", 1, Noise(1000, 4, 2)},
        {"noise", 64, Noise(5000, 5, 256)},
        {"noise over several check blocks, ending inside eight bytes", 100, Noise(12347, 7, 256)},
        {"the largest bytes, where the check's sums grow fastest", 6000, std::vector<uint8_t>(20001, 0xFF)},
    };
    for (const Case& c : cases)
        for (RowCodes codes : {RowCodes::Fixed, RowCodes::Fitted})
            EXPECT_EQ(Inflated(Deflated(c.data, c.rowBytes, codes), c.data.size()), c.data)
                << c.what << (codes == RowCodes::Fitted ? ", fitted codes" : ", fixed codes");
}

TEST(RowDeflate, RepeatedRowsAndRunsTakeFewBytes)
{
    const std::vector<uint8_t> rows = Repeated(Noise(481, 6, 256), 240);
    EXPECT_LT(Deflated(rows, 481, RowCodes::Fixed).size(), 481 + 240 * 8u);
    EXPECT_LT(Deflated(std::vector<uint8_t>(115440, 3), 481, RowCodes::Fixed).size(), 1000u);
}

// Bytes of few values (two four-bit pels each) take far fewer bits in fitted codes; bytes of
// every value come out no longer than in the fixed codes, which fitted codes fall back to.
TEST(RowDeflate, FittedCodesAreShorterWhereTheyCanBe)
{
    const std::vector<uint8_t> few = Noise(20000, 8, 6);
    EXPECT_LT(Deflated(few, 20000, RowCodes::Fitted).size() * 2, Deflated(few, 20000, RowCodes::Fixed).size());
    const std::vector<uint8_t> every = Noise(20000, 9, 256);
    EXPECT_LE(Deflated(every, 20000, RowCodes::Fitted).size(), Deflated(every, 20000, RowCodes::Fixed).size());
}

}  // namespace
}  // namespace kvd
