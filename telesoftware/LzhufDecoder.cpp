#include "telesoftware/LzhufDecoder.h"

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
        int c = parent[symbol + kNodes];
        do {
            const uint16_t k = ++freq[c];
            int l = c + 1;
            if (k > freq[l]) {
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
                c = l;
            }
        } while ((c = parent[c]) != 0);
    }
};

// Bits most significant first, held at the top of a 64-bit word.
class BitReader {
public:
    explicit BitReader(ByteSource& in) : in_(in) {}

    void Fill()
    {
        while (count_ <= 56) {
            if (at_ == got_ && !Refill()) {
                // Past the end every byte reads as 0.
                count_ += 8;
                ++padBytes_;
                continue;
            }
            bits_ |= static_cast<uint64_t>(buffer_[at_++]) << (56 - count_);
            count_ += 8;
        }
    }
    unsigned Bit()
    {
        if (count_ == 0) Fill();
        const unsigned b = static_cast<unsigned>(bits_ >> 63);
        bits_ <<= 1;
        --count_;
        return b;
    }
    // n from 1 to 16.
    unsigned Bits(int n)
    {
        if (count_ < n) Fill();
        const unsigned v = static_cast<unsigned>(bits_ >> (64 - n));
        bits_ <<= n;
        count_ -= n;
        return v;
    }
    int Available() const { return count_; }
    // The code read so far took zero bits from beyond the data.
    bool PastEnd() const { return padBytes_ * 8 > static_cast<uint64_t>(count_) + kTrailingBits; }

private:
    bool Refill()
    {
        if (ended_) return false;
        got_ = in_.Read(buffer_, sizeof buffer_);
        at_ = 0;
        ended_ = got_ == 0;
        return !ended_;
    }

    ByteSource& in_;
    uint8_t buffer_[16384];
    size_t at_ = 0, got_ = 0;
    bool ended_ = false;
    uint64_t bits_ = 0;
    int count_ = 0;
    uint64_t padBytes_ = 0;
};

class RingOutput {
public:
    RingOutput(ByteSink& sink, uint32_t size) : sink_(sink), left_(size)
    {
        std::memset(ring_, ' ', kRing - kLookAhead);
        std::memset(ring_ + kRing - kLookAhead, 0, kLookAhead);
    }
    ~RingOutput() { Flush(); }

    bool Done() const { return left_ == 0; }
    uint32_t Written() const { return written_; }

    void Literal(uint8_t c)
    {
        ring_[r_] = c;
        r_ = (r_ + 1) & (kRing - 1);
        Put(&c, 1);
    }
    void Copy(int position, int length)
    {
        const int from = (r_ - position - 1) & (kRing - 1);
        uint8_t piece[kLookAhead];
        for (int k = 0; k < length; ++k) {
            const uint8_t c = ring_[(from + k) & (kRing - 1)];
            ring_[r_] = c;
            r_ = (r_ + 1) & (kRing - 1);
            piece[k] = c;
        }
        Put(piece, length);
    }
    void Flush()
    {
        if (fill_) sink_.Write(buffer_, fill_);
        written_ += static_cast<uint32_t>(fill_);
        fill_ = 0;
    }

private:
    // A copy that would reach past the decoded size is cut at it.
    void Put(const uint8_t* data, size_t n)
    {
        if (n > left_) n = left_;
        left_ -= static_cast<uint32_t>(n);
        if (fill_ + n > sizeof buffer_) Flush();
        std::memcpy(buffer_ + fill_, data, n);
        fill_ += n;
    }

    ByteSink& sink_;
    uint8_t ring_[kRing];
    int r_ = kRing - kLookAhead;
    uint32_t left_;
    uint32_t written_ = 0;
    uint8_t buffer_[65536];
    size_t fill_ = 0;
};

int DecodeSymbol(const HuffmanTree& tree, BitReader& bits)
{
    unsigned c = tree.son[kRoot];
    if (bits.Available() < 32) bits.Fill();
    while (c < kNodes) c = tree.son[c + bits.Bit()];
    return static_cast<int>(c - kNodes);
}

int DecodePosition(BitReader& bits)
{
    unsigned i = bits.Bits(8);
    const unsigned upper = static_cast<unsigned>(kLzhufPositions.code[i]) << 6;
    const int extra = kLzhufPositions.length[i] - 2;
    i = (i << extra) | bits.Bits(extra);
    return static_cast<int>(upper | (i & 0x3F));
}

}  // namespace

LzhufResult LzhufDecode(ByteSource& in, uint32_t size, ByteSink& sink)
{
    auto tree = std::make_unique_for_overwrite<HuffmanTree>();
    auto bits = std::make_unique<BitReader>(in);
    auto out = std::make_unique<RingOutput>(sink, size);
    tree->Start();
    LzhufResult result;
    while (!out->Done()) {
        const int symbol = DecodeSymbol(*tree, *bits);
        tree->Update(symbol);
        if (symbol < 256) {
            if (bits->PastEnd()) break;
            out->Literal(static_cast<uint8_t>(symbol));
        } else {
            const int position = DecodePosition(*bits);
            if (bits->PastEnd()) break;
            out->Copy(position, symbol - 255 + kThreshold);
        }
    }
    out->Flush();
    result.written = out->Written();
    result.inputEnded = !out->Done();
    return result;
}

}  // namespace kvd
