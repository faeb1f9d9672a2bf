// Every stream gives the same page whether it comes whole, in chunks of any
// size, or cut at random places.
#include "tests/decoder/DecoderTestSupport.h"
#include "tests/support/HistoricPages.h"

#include <algorithm>
#include <filesystem>
#include <random>

namespace kvd {
namespace {

using Chunking = DecoderTest;

std::vector<uint8_t> DecodeInChunks(const std::vector<uint8_t>& stream, const std::vector<size_t>& cuts)
{
    FreshDecoder();
    size_t start = 0;
    for (size_t cut : cuts) {
        DecoderFeed(ActiveDecoder(), stream.data() + start, cut - start, FRAME_OUTSIDE);
        start = cut;
    }
    DecoderFeed(ActiveDecoder(), stream.data() + start, stream.size() - start, FRAME_OUTSIDE);
    return ImageCopy();
}

std::vector<size_t> EveryN(size_t size, size_t n)
{
    std::vector<size_t> cuts;
    for (size_t at = n; at < size; at += n) cuts.push_back(at);
    return cuts;
}

std::vector<size_t> RandomCuts(size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<size_t> cuts;
    for (size_t at = 0; size > 1 && cuts.size() < size / 4;) {
        at += 1 + random() % 40;
        if (at >= size) break;
        cuts.push_back(at);
    }
    return cuts;
}

// "" when the images agree, else where they first differ.
std::string Compare(const std::vector<uint8_t>& whole, const std::vector<uint8_t>& image, const std::string& how)
{
    const auto diff = std::mismatch(whole.begin(), whole.end(), image.begin());
    if (diff.first == whole.end()) return "";
    return how + ": image offset " + std::to_string(diff.first - whole.begin());
}

// Returns the first way of cutting that changed the page, or "" when none did.
std::string FirstDifference(const std::vector<uint8_t>& stream, const std::vector<size_t>& sizes, int randomSplits)
{
    const std::vector<uint8_t> whole = DecodeInChunks(stream, {});
    for (size_t n : sizes) {
        const std::string d =
            Compare(whole, DecodeInChunks(stream, EveryN(stream.size(), n)), "chunks of " + std::to_string(n));
        if (!d.empty()) return d;
    }
    for (int seed = 1; seed <= randomSplits; ++seed) {
        const std::string d = Compare(whole, DecodeInChunks(stream, RandomCuts(stream.size(), unsigned(seed))),
                                      "random split " + std::to_string(seed));
        if (!d.empty()) return d;
    }
    return "";
}

// Short streams that stop inside every kind of sequence.
const std::vector<std::vector<uint8_t>>& Fixtures()
{
    static const std::vector<std::vector<uint8_t>> fixtures = {
        Bytes({{0x1F, 0x41, 0x41}, Str("Hallo"), {0x12, 0x43, 0x0D, 0x0A}}),
        Bytes({{0x1F, 0x2F, 0x41, 0x81}, Str("rot"), {0x82, 0x08, 0x9D}, Str("x"), {0x9E, 0x96, 0x35, 0x9F}}),
        Bytes({{0x1B, 0x29, 0x63, 0x0E, 0x41, 0x0F, 0x19}, Str("ab"), {0xC8}, Str("a"), {0xC8, 0x31}}),
        Bytes({{0x1F, 0x23, 0x20, 0x28, 0x20, 0x40, 0x46, 0x42, 0x1F, 0x23, 0x21, 0x30, 0x7F, 0x7F, 0x2E,
                0x31, 0x30, 0x21, 0x20, 0x1F, 0x41, 0x41, 0x1B, 0x2B, 0x20, 0x40, 0x1B, 0x6F, 0x21, 0x22}}),
        Bytes({{0x1F, 0x26, 0x20, 0x1F, 0x26, 0x31, 0x36, 0x40, 0x40, 0x7F, 0x7F, 0x1F, 0x26, 0x20, 0x22,
                0x20, 0x35, 0x40, 0x1F, 0x26, 0x30, 0x41, 0x42, 0x43, 0x44, 0x1F, 0x26, 0x21, 0x20}}),
        Bytes({{0x9B, 0x32, 0x3B, 0x32, 0x30, 0x55, 0x1F, 0x55, 0x41},
               Str("unten"),
               {0x0A, 0x0A, 0x9B, 0x30, 0x60, 0x9B, 0x31, 0x50, 0x9B, 0x31,
                0x40, 0x9B, 0x30, 0x41, 0x9B, 0x42, 0x41, 0x9B, 0x3B, 0x56}}),
        Bytes({{0x1F, 0x2D, 0x43, 0x70},
               Str("achtzig"),
               {0x1F, 0x2F, 0x40, 0x45},
               Str("pause"),
               {0x1F, 0x2F, 0x4F, 0x1B, 0x22, 0x41, 0x8D, 0x91},
               Str("AB"),
               {0x8E, 0x9D},
               Str("C"),
               {0x1B, 0x23, 0x21, 0x52, 0x1A}}),
    };
    return fixtures;
}

TEST_F(Chunking, FixturesGiveTheSamePageInChunksOfEverySize)
{
    for (size_t i = 0; i < Fixtures().size(); ++i) {
        const auto& stream = Fixtures()[i];
        std::vector<size_t> sizes;
        for (size_t n = 1; n <= stream.size(); ++n) sizes.push_back(n);
        EXPECT_EQ(FirstDifference(stream, sizes, 20), "") << "fixture " << i;
    }
}

TEST_F(Chunking, FixturesGiveTheSamePageSplitAtEveryPosition)
{
    for (size_t i = 0; i < Fixtures().size(); ++i) {
        const auto& stream = Fixtures()[i];
        const std::vector<uint8_t> whole = DecodeInChunks(stream, {});
        for (size_t at = 1; at < stream.size(); ++at)
            EXPECT_EQ(Compare(whole, DecodeInChunks(stream, {at}), "split"), "") << "fixture " << i << " at " << at;
    }
}

TEST_F(Chunking, RealPagesGiveTheSamePageInChunks)
{
    const auto files = test::HistoricPageFiles();
    if (files.empty()) GTEST_SKIP() << "no historic pages at " << KVD_PAGES_DIR;
    std::vector<size_t> sizes;
    for (size_t n = 1; n <= 16; ++n) sizes.push_back(n);
    for (size_t n : {31, 64, 255, 510}) sizes.push_back(n);
    for (const auto& file : files) {
        const std::vector<uint8_t> stream = ReadFileBytes(file.string());
        ASSERT_FALSE(stream.empty()) << file;
        EXPECT_EQ(FirstDifference(stream, sizes, 3), "") << file;
    }
}

}  // namespace
}  // namespace kvd
