#include "decoder/render/HuffmanCode.h"

#include <algorithm>
#include <vector>

namespace kvd {

namespace {

constexpr int kMaxLength = 15;

// The depth of each leaf of the Huffman tree of the weights of the symbols used (sorted by
// weight): leaves and inner nodes each come in order of weight, so the two lightest nodes are
// always at the front of one of the two queues.
std::vector<int> LeafDepths(const std::vector<uint32_t>& weights, const std::vector<int>& used)
{
    const int leaves = int(used.size());
    std::vector<uint64_t> weight(size_t(2 * leaves - 1));
    std::vector<int> parent(weight.size());
    for (int i = 0; i < leaves; ++i) weight[size_t(i)] = weights[size_t(used[size_t(i)])];
    int leaf = 0;
    int inner = leaves;
    auto lightest = [&](int made) {
        if (leaf < leaves && (inner == made || weight[size_t(leaf)] <= weight[size_t(inner)])) return leaf++;
        return inner++;
    };
    for (int made = leaves; made < 2 * leaves - 1; ++made) {
        const int a = lightest(made);
        const int b = lightest(made);
        weight[size_t(made)] = weight[size_t(a)] + weight[size_t(b)];
        parent[size_t(a)] = parent[size_t(b)] = made;
    }
    std::vector<int> depth(weight.size(), 0);
    for (int node = 2 * leaves - 3; node >= 0; --node) depth[size_t(node)] = depth[size_t(parent[size_t(node)])] + 1;
    depth.resize(size_t(leaves));
    return depth;
}

}  // namespace

void HuffmanLengths(const uint32_t* counts, int n, int limit, uint8_t* lengths)
{
    std::vector<uint32_t> weights(counts, counts + n);
    auto occurring = std::count_if(weights.begin(), weights.end(), [](uint32_t w) { return w > 0; });
    for (int s = 0; s < n && occurring < 2; ++s)
        if (weights[size_t(s)] == 0) {
            weights[size_t(s)] = 1;
            ++occurring;
        }
    std::vector<int> used;
    for (int s = 0; s < n; ++s)
        if (weights[size_t(s)]) used.push_back(s);
    std::fill(lengths, lengths + n, 0);
    // Too long a code halves every weight (none below one) until the tree is flat enough; it is
    // at the latest when all weigh the same.
    for (;;) {
        std::stable_sort(used.begin(), used.end(),
                         [&](int a, int b) { return weights[size_t(a)] < weights[size_t(b)]; });
        const std::vector<int> depth = LeafDepths(weights, used);
        if (*std::max_element(depth.begin(), depth.end()) <= limit) {
            for (size_t i = 0; i < used.size(); ++i) lengths[used[i]] = uint8_t(depth[i]);
            return;
        }
        for (int s : used) weights[size_t(s)] = (weights[size_t(s)] + 1) / 2;
    }
}

void CanonicalCodes(const uint8_t* lengths, int n, uint32_t* codes)
{
    int count[kMaxLength + 1] = {};
    for (int s = 0; s < n; ++s) ++count[lengths[s]];
    count[0] = 0;
    uint32_t next[kMaxLength + 1] = {};
    for (int bits = 1, code = 0; bits <= kMaxLength; ++bits)
        next[bits] = uint32_t(code = (code + count[bits - 1]) << 1);
    for (int s = 0; s < n; ++s) codes[s] = lengths[s] ? Reversed(next[lengths[s]]++, lengths[s]) : 0;
}

}  // namespace kvd
