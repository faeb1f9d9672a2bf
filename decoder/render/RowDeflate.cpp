#include "decoder/render/RowDeflate.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace kvd {

namespace {

constexpr size_t kMinMatch = 3;
constexpr size_t kMaxMatch = 258;
constexpr size_t kWindow = 32768;

// A code as it goes into the stream: its bits, the first one lowest, and how many there are.
struct Code {
    uint32_t bits;
    int length;
};

// Huffman codes are sent from their highest bit, into a stream filled from the lowest.
constexpr uint32_t Reversed(uint32_t code, int length)
{
    uint32_t out = 0;
    for (int i = 0; i < length; ++i) out = out << 1 | (code >> i & 1);
    return out;
}

// The fixed code of a literal/length symbol.
constexpr Code FixedCode(int symbol)
{
    if (symbol < 144) return {Reversed(0x30 + symbol, 8), 8};
    if (symbol < 256) return {Reversed(0x190 + symbol - 144, 9), 9};
    if (symbol < 280) return {Reversed(symbol - 256, 7), 7};
    return {Reversed(0xC0 + symbol - 280, 8), 8};
}

// Length symbols 257 to 285 and distance codes 0 to 29: the first value of each and its extra bits.
constexpr uint16_t kLengthBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                    31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t kLengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                    2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t kDistanceBase[] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                      33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                      1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t kDistanceExtra[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                      6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The last entry of a base table not above value.
template <size_t n>
constexpr size_t Slot(const uint16_t (&base)[n], size_t value)
{
    size_t slot = 0;
    while (slot + 1 < n && base[slot + 1] <= value) ++slot;
    return slot;
}

struct Tables {
    Code literal[256];
    Code length[kMaxMatch + 1];  // the symbol of each match length with its extra bits
};

constexpr Tables MakeTables()
{
    Tables t{};
    for (int value = 0; value < 256; ++value) t.literal[value] = FixedCode(value);
    for (size_t length = kMinMatch; length <= kMaxMatch; ++length) {
        const size_t slot = Slot(kLengthBase, length);
        const Code symbol = FixedCode(257 + int(slot));
        t.length[length] = {symbol.bits | uint32_t(length - kLengthBase[slot]) << symbol.length,
                            symbol.length + kLengthExtra[slot]};
    }
    return t;
}

constexpr Tables kTables = MakeTables();

// A distance with its extra bits (fixed distance codes are five bits).
constexpr Code DistanceCode(size_t distance)
{
    const size_t slot = Slot(kDistanceBase, distance);
    return {Reversed(uint32_t(slot), 5) | uint32_t(distance - kDistanceBase[slot]) << 5, 5 + kDistanceExtra[slot]};
}

// Bits into a buffer sized for the worst case, four bytes at a time.
class BitWriter {
public:
    explicit BitWriter(uint8_t* out) : out_(out) {}

    // At most 32 bits at a time.
    void Put(uint64_t bits, int length)
    {
        pending_ |= bits << count_;
        count_ += length;
        if (count_ < 32) return;
        const uint32_t word = uint32_t(pending_);
        for (int k = 0; k < 4; ++k) out_[k] = uint8_t(word >> 8 * k);
        out_ += 4;
        pending_ >>= 32;
        count_ -= 32;
    }
    // The last bits, the byte filled with zeros; where the stream ends.
    uint8_t* Finish()
    {
        for (; count_ > 0; count_ -= 8, pending_ >>= 8) *out_++ = uint8_t(pending_);
        return out_;
    }

private:
    uint8_t* out_;
    uint64_t pending_ = 0;
    int count_ = 0;
};

// How many bytes from a on are the same as from b on, up to most.
inline size_t Common(const uint8_t* a, const uint8_t* b, size_t most)
{
    size_t n = 0;
    for (; n + 8 <= most; n += 8) {
        uint64_t x, y;
        std::memcpy(&x, a + n, 8);
        std::memcpy(&y, b + n, 8);
        if (x != y) return n + size_t(std::countr_zero(x ^ y)) / 8;
    }
    while (n < most && a[n] == b[n]) ++n;
    return n;
}

void PutLiteral(uint8_t byte, BitWriter& bits) { bits.Put(kTables.literal[byte].bits, kTables.literal[byte].length); }

// The bytes from i to end (and on to the end of the last match, which it returns), each as a
// literal or as the longer of the two matches that start there: one byte back, and one row back
// where the row above is there.
template <bool rowAbove>
size_t PutStretch(const uint8_t* d, size_t i, size_t end, size_t n, size_t rowBytes, BitWriter& bits)
{
    constexpr Code run = DistanceCode(1);
    const Code row = rowAbove ? DistanceCode(rowBytes) : run;
    while (i < end) {
        const size_t most = std::min(kMaxMatch, n - i);
        // Most literals differ from both bytes a match could start at.
        const size_t up = rowAbove && d[i] == d[i - rowBytes] ? Common(d + i, d + i - rowBytes, most) : 0;
        const size_t same = d[i] == d[i - 1] ? Common(d + i, d + i - 1, most) : 0;
        if (std::max(up, same) < kMinMatch) {
            PutLiteral(d[i++], bits);
            continue;
        }
        const size_t length = same >= up ? same : up;
        const Code& distance = same >= up ? run : row;
        const Code& symbol = kTables.length[length];
        bits.Put(symbol.bits | uint64_t(distance.bits) << symbol.length, symbol.length + distance.length);
        i += length;
    }
    return i;
}

void PutMatchesAndLiterals(const uint8_t* d, size_t n, size_t rowBytes, BitWriter& bits)
{
    if (n == 0) return;
    PutLiteral(d[0], bits);
    const bool rows = rowBytes >= 1 && rowBytes <= kWindow;
    const size_t i = PutStretch<false>(d, 1, rows ? std::min(rowBytes, n) : n, n, rowBytes, bits);
    if (rows) PutStretch<true>(d, i, n, n, rowBytes, bits);
}

// Adler-32 of 64 bytes at a time. Eight bytes are read as a word, in four lanes of 16 bits
// (the sums of bytes 0 + 1, 2 + 3, ...); over the 64 bytes three lane words add up: the pairs'
// sums, those sums as they stood before each word (what the running sum adds to the second sum),
// and the even bytes. The lanes cannot overflow in 64 bytes; they fold into the two sums once.
class Adler32 {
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

void PutBigEndian(uint8_t* out, uint32_t value)
{
    for (int k = 0; k < 4; ++k) out[k] = uint8_t(value >> (24 - 8 * k));
}

}  // namespace

// No byte takes more than nine bits: a literal nine at most, a match of three or more at most 25.
size_t DeflateBound(size_t length) { return 2 + length + length / 8 + 8; }

uint8_t* DeflateRows(const uint8_t* data, size_t length, size_t rowBytes, uint8_t* out)
{
    out[0] = 0x78;  // deflate, 32 KB window
    out[1] = 0x01;  // fastest level; the check bits make 0x7801 a multiple of 31
    BitWriter bits(out + 2);
    bits.Put(0b011, 3);  // the last block, fixed codes
    PutMatchesAndLiterals(data, length, rowBytes, bits);
    const Code end = FixedCode(256);
    bits.Put(end.bits, end.length);
    uint8_t* tail = bits.Finish();
    PutBigEndian(tail, Adler32().Of(data, length));
    return tail + 4;
}

}  // namespace kvd
