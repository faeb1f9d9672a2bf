#include "decoder/render/RowDeflate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "decoder/render/Adler32.h"
#include "decoder/render/HuffmanCode.h"

namespace kvd {

namespace {

constexpr size_t kMinMatch = 3;
constexpr size_t kMaxMatch = 258;
constexpr size_t kWindow = 32768;
constexpr int kLiteralSymbols = 286;  // 256 bytes, the end of the block, 29 lengths
constexpr int kDistanceSymbols = 30;
constexpr int kEndOfBlock = 256;
constexpr int kLongestCode = 15;
constexpr int kLongestLengthCode = 7;  // of the code that sends the code lengths

// A code as it goes into the stream: its bits, the first one lowest, and how many there are.
struct Code {
    uint32_t bits;
    int length;
};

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

// The length of a symbol's fixed code.
constexpr int FixedLength(int symbol) { return symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8; }

constexpr auto kFixedLiteralLengths = [] {
    std::array<uint8_t, kLiteralSymbols> lengths{};
    for (int s = 0; s < kLiteralSymbols; ++s) lengths[size_t(s)] = uint8_t(FixedLength(s));
    return lengths;
}();
constexpr auto kFixedDistanceLengths = [] {
    std::array<uint8_t, kDistanceSymbols> lengths{};
    lengths.fill(5);
    return lengths;
}();

// The fixed code of a literal/length symbol.
constexpr uint32_t FixedCode(int symbol)
{
    const uint32_t code = symbol < 144   ? 0x30 + symbol
                          : symbol < 256 ? 0x190 + symbol - 144
                          : symbol < 280 ? symbol - 256
                                         : 0xC0 + symbol - 280;
    return Reversed(code, FixedLength(symbol));
}

// The codes a block is written with: each byte's, each match length's with its extra bits, and
// the two distances' with theirs.
struct Codes {
    Code literal[kLiteralSymbols];
    Code length[kMaxMatch + 1];
    Code run;
    Code row;
};

Codes MakeCodes(const uint32_t* literalBits, const uint8_t* literalLengths, const uint32_t* distanceBits,
                const uint8_t* distanceLengths, size_t rowBytes)
{
    Codes codes{};
    for (int s = 0; s < kLiteralSymbols; ++s) codes.literal[s] = {literalBits[s], literalLengths[s]};
    for (size_t length = kMinMatch; length <= kMaxMatch; ++length) {
        const size_t slot = Slot(kLengthBase, length);
        const Code& symbol = codes.literal[257 + slot];
        codes.length[length] = {symbol.bits | uint32_t(length - kLengthBase[slot]) << symbol.length,
                                symbol.length + kLengthExtra[slot]};
    }
    // A row farther back than the window is never matched.
    for (auto [distance, code] :
         {std::pair{size_t(1), &codes.run}, std::pair{std::min(rowBytes, kWindow), &codes.row}}) {
        const size_t slot = Slot(kDistanceBase, distance);
        *code = {distanceBits[slot] | uint32_t(distance - kDistanceBase[slot]) << distanceLengths[slot],
                 distanceLengths[slot] + kDistanceExtra[slot]};
    }
    return codes;
}

// The distance code of the row above.
size_t RowSlot(size_t rowBytes) { return Slot(kDistanceBase, std::min(rowBytes, kWindow)); }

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
        uint32_t word = uint32_t(pending_);
        if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap32(word);
        std::memcpy(out_, &word, sizeof word);  // the stream's bytes go lowest first
        out_ += 4;
        pending_ >>= 32;
        count_ -= 32;
    }
    void Put(const Code& code) { Put(code.bits, code.length); }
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

// The matches found in the data (the bytes between them go as literals), and how often each
// symbol occurs.
struct Parse {
    explicit Parse(size_t length)
        : starts(std::make_unique_for_overwrite<uint32_t[]>(length / kMinMatch + 1)),
          matches(std::make_unique_for_overwrite<uint16_t[]>(length / kMinMatch + 1))
    {}

    void Literal(uint8_t byte) { ++literals[byte]; }
    // A match of length bytes at i, one row back or one byte back.
    void Match(size_t i, size_t length, bool row)
    {
        starts[count] = uint32_t(i);
        matches[count++] = uint16_t(length << 1 | row);
        ++literals[257 + kLengthSlot[length]];
        ++(row ? rows : runs);
    }

    static constexpr auto kLengthSlot = [] {
        std::array<uint8_t, kMaxMatch + 1> slots{};
        for (size_t length = kMinMatch; length <= kMaxMatch; ++length)
            slots[length] = uint8_t(Slot(kLengthBase, length));
        return slots;
    }();

    std::unique_ptr<uint32_t[]> starts;
    std::unique_ptr<uint16_t[]> matches;  // each match's length shifted up by one, its lowest bit set for a row
    size_t count = 0;
    uint32_t literals[kLiteralSymbols] = {};
    uint32_t runs = 0;
    uint32_t rows = 0;
};

// The bytes from i to end (and on to the end of the last match, which it returns), each as a
// literal or as the longer of the two matches that start there: one byte back, and one row back
// where the row above is there.
template <bool rowAbove, typename Sink>
size_t ParseStretch(const uint8_t* d, size_t i, size_t end, size_t n, size_t rowBytes, Sink& sink)
{
    while (i < end) {
        const size_t most = std::min(kMaxMatch, n - i);
        // Most literals differ from both bytes a match could start at.
        const size_t up = rowAbove && d[i] == d[i - rowBytes] ? Common(d + i, d + i - rowBytes, most) : 0;
        const size_t same = d[i] == d[i - 1] ? Common(d + i, d + i - 1, most) : 0;
        if (std::max(up, same) < kMinMatch) {
            sink.Literal(d[i++]);
            continue;
        }
        const size_t length = same >= up ? same : up;
        sink.Match(i, length, same < up);
        i += length;
    }
    return i;
}

// Each literal and match to the sink: a list of them, or the stream itself.
template <typename Sink>
void ParseData(const uint8_t* d, size_t n, size_t rowBytes, Sink& sink)
{
    if (n == 0) return;
    sink.Literal(d[0]);
    const bool rows = rowBytes >= 1 && rowBytes <= kWindow;
    const size_t i = ParseStretch<false>(d, 1, rows ? std::min(rowBytes, n) : n, n, rowBytes, sink);
    if (rows) ParseStretch<true>(d, i, n, n, rowBytes, sink);
}

// Literals and matches written as they are found.
struct StreamSink {
    void Literal(uint8_t byte) { bits.Put(codes.literal[byte]); }
    void Match(size_t, size_t length, bool row)
    {
        bits.Put(codes.length[length]);
        bits.Put(row ? codes.row : codes.run);
    }

    const Codes& codes;
    BitWriter& bits;
};

Codes FixedCodes(size_t rowBytes)
{
    uint32_t literalBits[kLiteralSymbols];
    for (int s = 0; s < kLiteralSymbols; ++s) literalBits[s] = FixedCode(s);
    uint32_t distanceBits[kDistanceSymbols];
    for (int s = 0; s < kDistanceSymbols; ++s) distanceBits[s] = Reversed(uint32_t(s), 5);
    return MakeCodes(literalBits, kFixedLiteralLengths.data(), distanceBits, kFixedDistanceLengths.data(), rowBytes);
}

// A block's own codes, fitted to how often its symbols occur, and the header that sends them:
// the code lengths run-length coded (16 repeats the last length, 17 and 18 send runs of zeros),
// in a code of their own.
struct DynamicBlock {
    uint8_t literalLengths[kLiteralSymbols];
    uint8_t distanceLengths[kDistanceSymbols];
    int literalCount;
    int distanceCount;
    std::vector<std::pair<uint8_t, uint8_t>> lengthSymbols;  // symbol, extra bits' value
    uint8_t symbolLengths[19];
    int symbolCount;
    size_t headerBits;
};

constexpr uint8_t kLengthOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
constexpr int kLengthSymbolExtra[19] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 7};

void RunLengths(const uint8_t* lengths, int n, std::vector<std::pair<uint8_t, uint8_t>>& out)
{
    for (int i = 0; i < n;) {
        const uint8_t value = lengths[i];
        int run = 1;
        while (i + run < n && lengths[i + run] == value) ++run;
        i += run;
        if (value == 0) {
            for (; run >= 11; run -= std::min(run, 138)) out.push_back({18, uint8_t(std::min(run, 138) - 11)});
            if (run >= 3) {
                out.push_back({17, uint8_t(run - 3)});
                run = 0;
            }
        } else {
            out.push_back({value, 0});
            for (--run; run >= 3; run -= std::min(run, 6)) out.push_back({16, uint8_t(std::min(run, 6) - 3)});
        }
        for (; run > 0; --run) out.push_back({value, 0});
    }
}

DynamicBlock Dynamic(const Parse& parse, size_t rowBytes)
{
    DynamicBlock block{};
    uint32_t literals[kLiteralSymbols];
    std::copy(std::begin(parse.literals), std::end(parse.literals), literals);
    literals[kEndOfBlock] = 1;
    HuffmanLengths(literals, kLiteralSymbols, kLongestCode, block.literalLengths);
    uint32_t distances[kDistanceSymbols] = {};
    distances[0] = parse.runs;
    distances[RowSlot(rowBytes)] += parse.rows;
    HuffmanLengths(distances, kDistanceSymbols, kLongestCode, block.distanceLengths);
    block.literalCount = kLiteralSymbols;
    while (block.literalCount > 257 && block.literalLengths[block.literalCount - 1] == 0) --block.literalCount;
    block.distanceCount = kDistanceSymbols;
    while (block.distanceCount > 1 && block.distanceLengths[block.distanceCount - 1] == 0) --block.distanceCount;
    uint8_t all[kLiteralSymbols + kDistanceSymbols];
    std::copy_n(block.literalLengths, block.literalCount, all);
    std::copy_n(block.distanceLengths, block.distanceCount, all + block.literalCount);
    RunLengths(all, block.literalCount + block.distanceCount, block.lengthSymbols);
    uint32_t symbolCounts[19] = {};
    for (auto [symbol, extra] : block.lengthSymbols) ++symbolCounts[symbol];
    HuffmanLengths(symbolCounts, 19, kLongestLengthCode, block.symbolLengths);
    block.symbolCount = 19;
    while (block.symbolCount > 4 && block.symbolLengths[kLengthOrder[block.symbolCount - 1]] == 0) --block.symbolCount;
    block.headerBits = 3 + 5 + 5 + 4 + 3 * size_t(block.symbolCount);
    for (auto [symbol, extra] : block.lengthSymbols)
        block.headerBits += size_t(block.symbolLengths[symbol] + kLengthSymbolExtra[symbol]);
    return block;
}

// The bits of the block's symbols with these code lengths; extra bits are the same in any code.
size_t SymbolBits(const Parse& parse, const uint8_t* literalLengths, const uint8_t* distanceLengths, size_t rowBytes)
{
    size_t bits = literalLengths[kEndOfBlock];
    for (int s = 0; s < kLiteralSymbols; ++s) bits += size_t(parse.literals[s]) * literalLengths[s];
    return bits + size_t(parse.runs) * distanceLengths[0] + size_t(parse.rows) * distanceLengths[RowSlot(rowBytes)];
}

// The block header and the codes it sends.
Codes PutDynamicHeader(const DynamicBlock& block, size_t rowBytes, BitWriter& bits)
{
    bits.Put(0b101, 3);  // the last block, codes of its own
    bits.Put(uint32_t(block.literalCount - 257), 5);
    bits.Put(uint32_t(block.distanceCount - 1), 5);
    bits.Put(uint32_t(block.symbolCount - 4), 4);
    for (int k = 0; k < block.symbolCount; ++k) bits.Put(block.symbolLengths[kLengthOrder[k]], 3);
    uint32_t symbolBits[19];
    CanonicalCodes(block.symbolLengths, 19, symbolBits);
    for (auto [symbol, extra] : block.lengthSymbols) {
        bits.Put(symbolBits[symbol], block.symbolLengths[symbol]);
        bits.Put(extra, kLengthSymbolExtra[symbol]);
    }
    uint32_t literalBits[kLiteralSymbols];
    uint32_t distanceBits[kDistanceSymbols];
    CanonicalCodes(block.literalLengths, kLiteralSymbols, literalBits);
    CanonicalCodes(block.distanceLengths, kDistanceSymbols, distanceBits);
    return MakeCodes(literalBits, block.literalLengths, distanceBits, block.distanceLengths, rowBytes);
}

void PutData(const uint8_t* data, size_t length, const Parse& parse, const Codes& codes, BitWriter& bits)
{
    size_t i = 0;
    for (size_t k = 0; k < parse.count; ++k) {
        for (const size_t start = parse.starts[k]; i < start; ++i) bits.Put(codes.literal[data[i]]);
        const unsigned match = parse.matches[k];
        bits.Put(codes.length[match >> 1]);
        bits.Put(match & 1 ? codes.row : codes.run);
        i += match >> 1;
    }
    for (; i < length; ++i) bits.Put(codes.literal[data[i]]);
    bits.Put(codes.literal[kEndOfBlock]);
}

// A block in codes fitted to its symbols: the matches are found first, then written.
void PutFittedBlock(const uint8_t* data, size_t length, size_t rowBytes, BitWriter& bits)
{
    Parse parse(length);
    ParseData(data, length, rowBytes, parse);
    const DynamicBlock block = Dynamic(parse, rowBytes);
    if (block.headerBits + SymbolBits(parse, block.literalLengths, block.distanceLengths, rowBytes) <
        3 + SymbolBits(parse, kFixedLiteralLengths.data(), kFixedDistanceLengths.data(), rowBytes)) {
        PutData(data, length, parse, PutDynamicHeader(block, rowBytes, bits), bits);
    } else {
        bits.Put(0b011, 3);  // the last block, fixed codes
        PutData(data, length, parse, FixedCodes(rowBytes), bits);
    }
}

}  // namespace

// The fixed codes take no byte more than nine bits (a literal nine at most, a match of three or
// more at most 25), and fitted codes are taken only when they come out shorter.
size_t DeflateBound(size_t length) { return 2 + length + length / 8 + 8; }

uint8_t* DeflateRows(const uint8_t* data, size_t length, size_t rowBytes, RowCodes codes, uint8_t* out)
{
    out[0] = 0x78;  // deflate, 32 KB window
    out[1] = 0x01;  // fastest level; the check bits make 0x7801 a multiple of 31
    BitWriter bits(out + 2);
    if (codes == RowCodes::Fitted) {
        PutFittedBlock(data, length, rowBytes, bits);
    } else {
        bits.Put(0b011, 3);  // the last block, fixed codes
        StreamSink sink{FixedCodes(rowBytes), bits};
        ParseData(data, length, rowBytes, sink);
        bits.Put(sink.codes.literal[kEndOfBlock]);
    }
    uint8_t* tail = bits.Finish();
    PutBigEndian(tail, Adler32(data, length));
    return tail + 4;
}

}  // namespace kvd
