#include "decoder/render/Adler32.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace kvd {

namespace {

// Adler-32 of 64 bytes at a time. Eight bytes are read as a word, in four lanes of 16 bits
// (the sums of bytes 0 + 1, 2 + 3, ...); over the 64 bytes three lane words add up: the pairs'
// sums, those sums as they stood before each word (what the running sum adds to the second sum),
// and the even bytes. The lanes cannot overflow in 64 bytes; they fold into the two sums once.
class AdlerSums {
public:
    uint32_t Of(const uint8_t* data, size_t length)
    {
        while (length > 0) {
            const size_t block = std::min(length, kBlock);
            size_t k = 0;
            for (; k + 64 <= block; k += 64) AddSixtyFour(data + k);
            for (; k < block; ++k) b_ += a_ += data[k];
            a_ %= kBase;
            b_ %= kBase;
            data += block;
            length -= block;
        }
        return b_ << 16 | a_;
    }

private:
    static constexpr uint32_t kBase = 65521;
    static constexpr size_t kBlock = 5552 / 64 * 64;  // the most bytes before a sum could pass 32 bits
    static constexpr uint64_t kLow = 0x00FF00FF00FF00FFu;

    // The four lanes' sum; up to 32 bits each.
    static uint32_t LaneSum(uint64_t lanes)
    {
        const uint64_t halves = (lanes & 0x0000FFFF0000FFFFu) + (lanes >> 16 & 0x0000FFFF0000FFFFu);
        return uint32_t(halves) + uint32_t(halves >> 32);
    }

    void AddSixtyFour(const uint8_t* bytes)
    {
        uint64_t pairs = 0;
        uint64_t before = 0;
        uint64_t evens = 0;
        for (int word = 0; word < 8; ++word) {
            uint64_t v;
            std::memcpy(&v, bytes + 8 * word, sizeof v);
            if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
            const uint64_t even = v & kLow;
            before += pairs;
            pairs += even + (v >> 8 & kLow);
            evens += even;
        }
        // Within a word byte k weighs 8 - k: pair j weighs 7 - 2j, and its even byte one more.
        const uint32_t weighted = uint32_t((pairs * 0x0007000500030001u) >> 48) + LaneSum(evens);
        b_ += 64 * a_ + 8 * LaneSum(before) + weighted;
        a_ += LaneSum(pairs);
    }

    uint32_t a_ = 1;
    uint32_t b_ = 0;
};

}  // namespace

uint32_t Adler32(const uint8_t* data, size_t length) { return AdlerSums().Of(data, length); }

}  // namespace kvd
