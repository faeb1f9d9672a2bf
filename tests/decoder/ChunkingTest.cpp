// Every stream gives the same page whether it comes whole, in chunks of any
// size, or cut at random places.
#include "tests/decoder/DecoderTestSupport.h"
#include "tests/support/ByteWords.h"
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
    static const char* const streams[] = {
        // Text, repetition and cursor movement.
        R"(US 41 41 "Hallo" RPT 43 APR APD)",
        // Serial attributes: colours, a new background, mosaics held and released.
        R"(US 2F 41 81 "rot" 82 APB NBD "x" HMS 96 35 RMS)",
        // Designation, locking and single shifts, diacritical marks.
        R"(ESC 29 63 SO 41 SI SS2 "ab" C8 "a" C8 31 ESC 6E "x" 48 "a" "yz" 4F "e" 4F)",
        // A DRCS header and one character's pattern, then the character shown through G3.
        R"(US 23 20 28 20 40 46 42 US 23 21 30 7F 7F 2E 31 30 21 20 US 41 41 ESC 2B 20 40 ESC 6F 21 22)",
        // Patterns longer than a plane, of both widths, with fills and repetitions between data.
        R"(US 23 20 20 40 46 41 US 23 21 30 "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\]^_" 30 "`abc" 22 "de" 2F
           US 23 20 20 40 4B 41 US 23 24 30 "@ABCDEFGHIJ" 2C "abc" 2D 21 "xyz" US 41 41 ESC 2B 20 ESC 6F 21 22 24)",
        // Planes that copy the next, a data byte past the plane that completes the character and
        // bytes without a plane after it, half rows closed by fills, characters of two records.
        R"(US 23 20 20 40 4C 41 US 23 21 30 31 "ABCDE" 2B "F" 30 2D 2B 21 "GH" 32 20 33 2F
           US 23 20 20 40 47 42 US 23 25 30 "a" 21 "b" 2C 20 31 30 "cd" 2E 30 US 41 41)",
        // Colour definitions and the DCLUT.
        R"(US 26 20 US 26 31 36 40 40 7F 7F US 26 20 22 20 35 40 US 26 30 41 42 43 44 US 26 21 20)",
        // Control sequences: a scrolling region, scrolling, inserting and deleting.
        R"(CSI "2;20U" US 55 41 "unten" APD APD CSI "0`" CSI "1P" CSI "1@" CSI "0A" CSI "BA" CSI ";V")",
        // Sequences read whole from a chunk that holds them: the far address, a full-screen
        // attribute, a skip to the next US, a repetition after a single shift.
        R"(US 40 42 40 45 "fern" ESC 23 20 54 US 20 41 "weg" US 41 42 SS2 "x" RPT 42 ESC 22 41 US 41 41 "y")",
        // The 80-column format, a service break, parallel attributes, a row colour and the page end.
        R"(US 2D 43 70 "achtzig" US 2F 40 45 "pause" US 2F 4F ESC 22 41 DBH 91 "AB" DBW IPO "C" ESC 23 21 52 DCT)",
        // Enlarged characters whose rows are left, or scrolled, before the chunk ends: their sizes
        // cover and release neighbours in the order of the stream, wherever the chunks end.
        R"(DBH 20 D0 APR APD DBS 9E)",
        R"(APD DBW US 2D 43 DBW DBS 9E)",
        R"(DBS CSI "2;2U" CSI "0`")",
        // A run of serial mosaics reaching the next row, where GL holds the diacritical marks again.
        R"(ESC 6E US 41 67 91 20 41 "e")",
        // Tall DRCS characters in the first chunk after the start, and blanks repeated below them.
        R"(US 2F 42 DBH APD ESC 29 20 20 ESC 7E A1 RPT 7E 20 RPT 5C)",
        // The top row protected and released: its neighbour above lies outside the page.
        R"(US 41 41 "x" CSI "1Q" CSI "1P")",
        // Normal characters over a double-size row, above a double-width row: a cell released
        // from above stays covered by its double-width neighbour to the left.
        R"(DBS APD DBW ESC 22 41 APH 20 20 20)",
        // Long runs of text, each ending at a byte that stops it: a diacritical mark in GR, a
        // control, a mark in GL.
        R"(US 41 41 "Zwoelf Zeich" C8 "e" "einundzwanzig Zeichen" APR APD "vierzig Zeichen lang ist diese Zeile, ja"
           87 ESC 6E "abcdefghijklmnopqrstuvwxyz" 48 "a" "bc")",
        // Repetitions right after a run, serial and parallel: of a single character, of the last of
        // several, and of the character before an invalid count, whose byte is written as a character.
        R"(US 41 41 "a" RPT 43 "b" RPT 30 RPT 42 ESC 22 41 "c" RPT 44 "d" RPT 31 RPT 45 "ef" RPT 41)",
    };
    static const std::vector<std::vector<uint8_t>> fixtures = [] {
        std::vector<std::vector<uint8_t>> all;
        for (const char* words : streams) all.push_back(Str(test::Cept(words)));
        return all;
    }();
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
