/*
 * Checks the two steps of making a prefix code: HuffmanLengths turns symbol counts into code
 * lengths, and CanonicalCodes turns lengths into codes. Each table case is held to its limit and
 * to a full code space, and to exact lengths where it lists them. The second step gets fixed
 * lengths, so it is tested apart from the first.
 */
#include "decoder/render/HuffmanCode.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvd {
namespace {

// The sum of 2^-length over the symbols with a code: 1 for a complete code (in 2^-limit units).
uint64_t KraftSum(const std::vector<uint8_t>& lengths, int limit)
{
    // With limit 15, lengths 3, 3, 2, 1 add 4096 + 4096 + 8192 + 16384 = 32768 = 2^15.
    uint64_t sum = 0;
    for (uint8_t length : lengths)
        if (length) sum += uint64_t(1) << (limit - length);
    return sum;
}

TEST(HuffmanCode, LengthsAreOptimalCompleteAndWithinTheLimit)
{
    struct Case {
        const char* what;
        std::vector<uint32_t> counts;
        int limit;
        std::vector<uint8_t> lengths;  // expected; empty where only the limit and completeness count
    } cases[] = {
        {"doubling counts", {1, 1, 2, 4}, 15, {3, 3, 2, 1}},
        {"a symbol that does not occur", {5, 0, 5}, 15, {1, 0, 1}},
        {"one symbol: a second joins it", {0, 0, 9}, 15, {1, 0, 1}},
        {"no symbol", {0, 0, 0}, 15, {1, 1, 0}},
        {"counts that would make a code of 29 bits", {}, 15, {}},
        {"the code lengths' own limit", {}, 7, {}},
    };
    // Fibonacci counts 1, 1, 2, 3, 5 ... give the deepest tree: 19 symbols would need 18 bits, far
    // past 7.
    for (uint32_t a = 1, b = 1, k = 0; k < 30; ++k, b = a + b, a = b - a) {
        cases[4].counts.push_back(a);
        if (k < 19) cases[5].counts.push_back(a);
    }
    for (const Case& c : cases) {
        std::vector<uint8_t> lengths(c.counts.size());
        HuffmanLengths(c.counts.data(), int(c.counts.size()), c.limit, lengths.data());
        if (!c.lengths.empty()) {
            EXPECT_EQ(lengths, c.lengths) << c.what;
        }
        for (uint8_t length : lengths) EXPECT_LE(length, c.limit) << c.what;
        EXPECT_EQ(KraftSum(lengths, c.limit), uint64_t(1) << c.limit) << c.what;
    }
}

// RFC 1951's example: lengths 3 3 3 3 3 2 4 4 give codes 010 011 100 101 110 00 1110 1111.
TEST(HuffmanCode, CanonicalCodesFollowTheLengths)
{
    const uint8_t lengths[] = {3, 3, 3, 3, 3, 2, 4, 4};
    const uint32_t expected[] = {0b010, 0b011, 0b100, 0b101, 0b110, 0b00, 0b1110, 0b1111};
    uint32_t codes[8];
    CanonicalCodes(lengths, 8, codes);
    // Codes are expected bit-reversed: 011 comes out as 110.
    for (int s = 0; s < 8; ++s) EXPECT_EQ(codes[s], Reversed(expected[s], lengths[s])) << s;
}

}  // namespace
}  // namespace kvd
