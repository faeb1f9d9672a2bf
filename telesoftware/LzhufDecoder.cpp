#include "telesoftware/LzhufDecoder.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "telesoftware/LzhufTables.h"

namespace kvd {

namespace {

constexpr int kRing = 4096;
constexpr int kLookAhead = 60;
constexpr int kThreshold = 2;
constexpr int kSymbols = 256 - kThreshold + kLookAhead;  // 314
constexpr int kNodes = 2 * kSymbols - 1;                 // 627
constexpr int kRoot = kNodes - 1;
constexpr unsigned kMaxFrequency = 0x8000;
// Zero bits past the data a code may still take: a compressor that leaves out
// its last partial byte; a complete stream needs none.
constexpr uint64_t kTrailingBits = 7;

// The adaptive Huffman tree. Node slots are kept in ascending order of
// frequency; son[] of an inner slot is the first of its two child slots, of a
// leaf slot the symbol + kNodes; parent[] maps child slots and symbols + kNodes
// to their parent slot.
struct HuffmanTree {
    uint16_t freq[kNodes + 1];
    uint16_t son[kNodes];
    uint16_t parent[kNodes + kSymbols];

    void Start()
    {
        for (int i = 0; i < kSymbols; ++i) {
            freq[i] = 1;
            son[i] = static_cast<uint16_t>(i + kNodes);
            parent[i + kNodes] = static_cast<uint16_t>(i);
        }
        for (int i = 0, j = kSymbols; j <= kRoot; i += 2, ++j) {
            freq[j] = static_cast<uint16_t>(freq[i] + freq[i + 1]);
            son[j] = static_cast<uint16_t>(i);
            parent[i] = parent[i + 1] = static_cast<uint16_t>(j);
        }
        freq[kNodes] = 0xFFFF;
        parent[kRoot] = 0;
    }

    // Halves the leaves' frequencies and builds the inner nodes again in
    // sorted order, when the root's count would overflow.
    void Rebuild()
    {
        int j = 0;
        for (int i = 0; i < kNodes; ++i)
            if (son[i] >= kNodes) {
                freq[j] = static_cast<uint16_t>((freq[i] + 1) / 2);
                son[j] = son[i];
                ++j;
            }
        for (int i = 0; j < kNodes; i += 2, ++j) {
            const uint16_t f = static_cast<uint16_t>(freq[i] + freq[i + 1]);
            int k = j - 1;
            while (f < freq[k]) --k;
            ++k;
            std::memmove(&freq[k + 1], &freq[k], sizeof freq[0] * (j - k));
            std::memmove(&son[k + 1], &son[k], sizeof son[0] * (j - k));
            freq[k] = f;
            son[k] = static_cast<uint16_t>(i);
        }
        for (int i = 0; i < kNodes; ++i) {
            const int k = son[i];
            parent[k] = static_cast<uint16_t>(i);
            if (k < kNodes) parent[k + 1] = static_cast<uint16_t>(i);
        }
    }

    // Counts the symbol on its path to the root; a slot whose count passes
    // the slots above it changes place with the last of them.
    void Update(int symbol)
    {
        if (freq[kRoot] == kMaxFrequency) Rebuild();
        CountFrom(parent[symbol + kNodes]);
    }

    // The same, for the path the symbol was decoded along (slots from the
    // root's child down to the leaf): while no slot moves, the parents are
    // known without reading them.
    void Update(const uint16_t* path, int depth, int symbol)
    {
        if (freq[kRoot] == kMaxFrequency) return Update(symbol);
        for (int i = depth - 1; i >= 0; --i) {
            const int c = path[i];
            const uint16_t k = ++freq[c];
            if (k > freq[c + 1]) return CountFrom(parent[Move(c, k)]);
        }
        ++freq[kRoot];
    }

private:
    void CountFrom(int c)
    {
        do {
            const uint16_t k = ++freq[c];
            if (k > freq[c + 1]) c = Move(c, k);
        } while ((c = parent[c]) != 0);
    }

    // The slot c, just counted up to k, changes place with the last slot of a
    // smaller count; returns where it went.
    int Move(int c, uint16_t k)
    {
        int l = c + 1;
        while (k > freq[++l]) {}
        --l;
        freq[c] = freq[l];
        freq[l] = k;
        const int i = son[c];
        parent[i] = static_cast<uint16_t>(l);
        if (i < kNodes) parent[i + 1] = static_cast<uint16_t>(l);
        const int s = son[l];
        son[l] = static_cast<uint16_t>(i);
        parent[s] = static_cast<uint16_t>(c);
        if (s < kNodes) parent[s + 1] = static_cast<uint16_t>(c);
        son[c] = static_cast<uint16_t>(s);
        return l;
    }
};

// The compressed bytes, read in large pieces; past their end every byte reads
// as 0, and how many did is counted.
struct Input {
    explicit Input(ByteSource& source) : source(source) {}
    ByteSource& source;
    uint8_t buffer[16384];
    size_t at = 0, got = 0;
    bool ended = false;
    uint64_t padBytes = 0;
};

// The bit word: bits most significant first, held at its top.
struct BitWord {
    uint64_t bits;
    int count;
};

// Tops the bit word up to more than 56 bits. It goes by value, so that the
// decoding loop keeps it in registers.
[[gnu::noinline]] BitWord Fill(Input& in, BitWord w)
{
    uint64_t bits = w.bits;
    int count = w.count;
    while (count <= 56) {
        if (in.at == in.got && !in.ended) {
            in.got = in.source.Read(in.buffer, sizeof in.buffer);
            in.at = 0;
            in.ended = in.got == 0;
        }
        uint64_t b = 0;
        if (in.at < in.got)
            b = in.buffer[in.at++];
        else
            ++in.padBytes;
        bits |= b << (56 - count);
        count += 8;
    }
    return {bits, count};
}

// The output: the ring the copies read from, and the pieces handed to the sink.
struct Output {
    uint8_t ring[kRing];
    uint8_t buffer[65536];
};

}  // namespace

LzhufResult LzhufDecode(ByteSource& source, uint32_t size, ByteSink& sink)
{
    auto tree = std::make_unique_for_overwrite<HuffmanTree>();
    auto input = std::make_unique<Input>(source);
    auto output = std::make_unique_for_overwrite<Output>();
    tree->Start();
    std::memset(output->ring, ' ', kRing - kLookAhead);
    std::memset(output->ring + kRing - kLookAhead, 0, kLookAhead);
    uint8_t* const ring = output->ring;
    uint8_t* const out = output->buffer;
    const uint16_t* const son = tree->son;
    // A path is as long as the tree is deep; counts below 0x8000 keep that
    // far under 64 levels.
    uint16_t path[kNodes];
    uint64_t bits = 0;
    int count = 0;
    auto fill = [&] {
        const BitWord w = Fill(*input, {bits, count});
        bits = w.bits;
        count = w.count;
    };
    unsigned r = kRing - kLookAhead;
    uint32_t left = size;
    size_t filled = 0;
    LzhufResult result;
    auto flush = [&] {
        if (filled) sink.Write(out, filled);
        result.written += static_cast<uint32_t>(filled);
        filled = 0;
    };
    // A code taking more zero bits than a last partial byte can hold means the data ran out.
    auto pastEnd = [&] {
        return input->padBytes && input->padBytes * 8 > static_cast<uint64_t>(count) + kTrailingBits;
    };
    while (left > 0) {
        if (count < 40) fill();
        unsigned c = son[kRoot];
        int depth = 0;
        while (c < kNodes) {
            const unsigned slot = c + static_cast<unsigned>(bits >> 63);
            path[depth++] = static_cast<uint16_t>(slot);
            c = son[slot];
            bits <<= 1;
            if (--count == 0) fill();
        }
        const int symbol = static_cast<int>(c - kNodes);
        tree->Update(path, depth, symbol);
        if (filled + kLookAhead > sizeof output->buffer) flush();
        if (symbol < 256) {
            if (pastEnd()) break;
            ring[r] = static_cast<uint8_t>(symbol);
            r = (r + 1) & (kRing - 1);
            out[filled++] = static_cast<uint8_t>(symbol);
            --left;
            continue;
        }
        if (count < 16) fill();
        unsigned i = static_cast<unsigned>(bits >> 56);
        const int extra = kLzhufPositions.length[i] - 2;
        bits <<= 8;
        i = (i << extra) | static_cast<unsigned>(bits >> (64 - extra));
        bits <<= extra;
        count -= 8 + extra;
        if (pastEnd()) break;
        const unsigned position = (static_cast<unsigned>(kLzhufPositions.code[i >> extra]) << 6) | (i & 0x3F);
        // A copy that would reach past the decoded size is cut at it.
        const uint32_t length = std::min<uint32_t>(static_cast<uint32_t>(symbol - 255 + kThreshold), left);
        unsigned from = (r - position - 1) & (kRing - 1);
        for (uint32_t k = 0; k < length; ++k) {
            const uint8_t b = ring[from];
            from = (from + 1) & (kRing - 1);
            ring[r] = b;
            r = (r + 1) & (kRing - 1);
            out[filled++] = b;
        }
        left -= length;
    }
    flush();
    result.inputEnded = left > 0;
    return result;
}

}  // namespace kvd
