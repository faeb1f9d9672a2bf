#include "tools/simulator/LzhufEncoder.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kvd {

namespace {

constexpr int kLookAhead = 60;
constexpr int kMinMatch = 3;                   // longer than the threshold of 2
constexpr int kFarthest = 4096 - kLookAhead;   // never reach into bytes the ring has lost
constexpr int kLeaves = 256 - 2 + kLookAhead;  // 314: literals and the lengths 3 to 60
constexpr int kSlots = 2 * kLeaves - 1;
constexpr int kTop = kSlots - 1;
constexpr int kChainDepth = 24;

// Bits go out most significant first; the last byte is filled up with zeros.
class BitWriter {
public:
    void Put(unsigned code, int length)
    {
        for (int i = length - 1; i >= 0; --i) {
            acc_ = static_cast<uint8_t>((acc_ << 1) | ((code >> i) & 1));
            if (++used_ == 8) {
                out_ += static_cast<char>(acc_);
                acc_ = 0;
                used_ = 0;
            }
        }
    }
    std::string Finish()
    {
        if (used_) out_ += static_cast<char>(acc_ << (8 - used_));
        return std::move(out_);
    }

private:
    std::string out_;
    uint8_t acc_ = 0;
    int used_ = 0;
};

// The adaptive code: slots sorted by count, each slot's "down" is its first
// child slot or, for a leaf, its symbol + kSlots; "up" is the parent slot of a
// slot and, past kSlots, the leaf slot of each symbol.
class AdaptiveCode {
public:
    AdaptiveCode()
    {
        for (int s = 0; s < kLeaves; ++s) Link(s, 1, s + kSlots);
        for (int child = 0, s = kLeaves; s < kSlots; child += 2, ++s) Link(s, count_[child] + count_[child + 1], child);
        count_[kSlots] = 0xFFFF;
        up_[kTop] = 0;
    }

    void Emit(BitWriter& out, int symbol)
    {
        unsigned path = 0;
        int length = 0;
        for (int slot = up_[symbol + kSlots]; slot != kTop; slot = up_[slot]) {
            path |= static_cast<unsigned>(slot & 1) << length;
            ++length;
        }
        out.Put(path, length);
        Count(symbol);
    }

private:
    void Link(int slot, unsigned count, int down)
    {
        count_[slot] = static_cast<uint16_t>(count);
        down_[slot] = static_cast<uint16_t>(down);
        up_[down] = static_cast<uint16_t>(slot);
        if (down < kSlots) up_[down + 1] = static_cast<uint16_t>(slot);
    }

    void Halve()
    {
        std::vector<std::pair<uint16_t, uint16_t>> leaves;  // count, symbol + kSlots
        for (int s = 0; s < kSlots; ++s)
            if (down_[s] >= kSlots) leaves.push_back({static_cast<uint16_t>((count_[s] + 1) / 2), down_[s]});
        int filled = 0;
        for (auto [count, down] : leaves) {
            count_[filled] = count;
            down_[filled] = down;
            ++filled;
        }
        for (int child = 0; filled < kSlots; child += 2, ++filled) {
            const uint16_t sum = static_cast<uint16_t>(count_[child] + count_[child + 1]);
            int at = filled;
            while (at > 0 && count_[at - 1] > sum) {
                count_[at] = count_[at - 1];
                down_[at] = down_[at - 1];
                --at;
            }
            count_[at] = sum;
            down_[at] = static_cast<uint16_t>(child);
        }
        for (int s = 0; s < kSlots; ++s) {
            up_[down_[s]] = static_cast<uint16_t>(s);
            if (down_[s] < kSlots) up_[down_[s] + 1] = static_cast<uint16_t>(s);
        }
    }

    void Swap(int a, int b)
    {
        const int downA = down_[a], downB = down_[b];
        down_[a] = static_cast<uint16_t>(downB);
        down_[b] = static_cast<uint16_t>(downA);
        up_[downA] = static_cast<uint16_t>(b);
        if (downA < kSlots) up_[downA + 1] = static_cast<uint16_t>(b);
        up_[downB] = static_cast<uint16_t>(a);
        if (downB < kSlots) up_[downB + 1] = static_cast<uint16_t>(a);
    }

    void Count(int symbol)
    {
        if (count_[kTop] == 0x8000) Halve();
        int slot = up_[symbol + kSlots];
        while (true) {
            const uint16_t grown = static_cast<uint16_t>(count_[slot] + 1);
            // The slot moves past every slot above it with a smaller count.
            int last = slot;
            while (count_[last + 1] < grown) ++last;
            if (last != slot) {
                count_[slot] = count_[last];
                Swap(slot, last);
                slot = last;
            }
            count_[slot] = grown;
            if (slot == kTop) break;
            slot = up_[slot];
        }
    }

    std::array<uint16_t, kSlots + 1> count_{};
    std::array<uint16_t, kSlots> down_{};
    std::array<uint16_t, kSlots + kLeaves> up_{};
};

// Upper parts 0 to 63 of a position: 1 with a 3-bit code, 3 with 4 bits, 8
// with 5, 12 with 6, 24 with 7 and 16 with 8; the codes count up from 0.
struct PositionCode {
    uint8_t bits;
    uint8_t length;
};

std::array<PositionCode, 64> PositionCodes()
{
    const int uppersOfLength[] = {1, 3, 8, 12, 24, 16};
    std::array<PositionCode, 64> codes{};
    int upper = 0;
    unsigned firstByte = 0;  // the 8-bit prefix the code begins
    for (int l = 0; l < 6; ++l) {
        const int length = l + 3;
        for (int u = 0; u < uppersOfLength[l]; ++u, ++upper) {
            codes[upper] = {static_cast<uint8_t>(firstByte >> (8 - length)), static_cast<uint8_t>(length)};
            firstByte += 1u << (8 - length);
        }
    }
    return codes;
}

void EmitPosition(BitWriter& out, int position)
{
    static const std::array<PositionCode, 64> codes = PositionCodes();
    const PositionCode& c = codes[position >> 6];
    out.Put(c.bits, c.length);
    out.Put(static_cast<unsigned>(position & 0x3F), 6);
}

uint32_t Hash3(const uint8_t* p) { return (p[0] * 0x9E37u ^ p[1] * 0x1F3u ^ p[2]) & 0xFFFF; }

// The first position of each hash's chain. The table outlives a call, so that
// a short text does not pay for clearing all of it: a call puts back only the
// entries of its own positions, however it ends.
class ChainHeads {
public:
    ChainHeads(const uint8_t* data, int size) : data_(data), size_(size) {}
    ~ChainHeads()
    {
        for (int at = 0; at + kMinMatch <= size_; ++at) table()[Hash3(data_ + at)] = -1;
    }
    int& operator[](uint32_t hash) { return table()[hash]; }

private:
    static std::vector<int>& table()
    {
        static thread_local std::vector<int> heads(0x10000, -1);
        return heads;
    }
    const uint8_t* data_;
    int size_;
};

}  // namespace

std::string LzhufEncode(std::string_view text)
{
    const auto* data = reinterpret_cast<const uint8_t*>(text.data());
    const int size = static_cast<int>(text.size());
    BitWriter out;
    AdaptiveCode code;
    ChainHeads head(data, size);
    std::vector<int> previous(text.size(), -1);
    auto insert = [&](int at) {
        if (at + kMinMatch > size) return;
        const uint32_t h = Hash3(data + at);
        previous[at] = head[h];
        head[h] = at;
    };
    for (int at = 0; at < size;) {
        int bestLength = 0, bestFrom = 0;
        if (at + kMinMatch <= size) {
            const int most = std::min(kLookAhead, size - at);
            int depth = 0;
            for (int from = head[Hash3(data + at)]; from >= 0 && at - from <= kFarthest && depth < kChainDepth;
                 from = previous[from], ++depth) {
                int length = 0;
                while (length < most && data[from + length] == data[at + length]) ++length;
                if (length > bestLength) {
                    bestLength = length;
                    bestFrom = from;
                }
            }
        }
        if (bestLength >= kMinMatch) {
            code.Emit(out, 256 + bestLength - kMinMatch);
            EmitPosition(out, at - bestFrom - 1);
            for (int k = 0; k < bestLength; ++k) insert(at + k);
            at += bestLength;
        } else {
            code.Emit(out, data[at]);
            insert(at);
            ++at;
        }
    }
    return out.Finish();
}

}  // namespace kvd
