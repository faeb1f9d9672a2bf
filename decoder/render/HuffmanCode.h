// Huffman codes as deflate streams carry them: the code lengths of an alphabet, limited to a
// longest code, and the canonical codes those lengths give.
#pragma once

#include <cstdint>

namespace kvd {

// Bits are sent from a code's highest bit, into a stream filled from the lowest.
constexpr uint32_t Reversed(uint32_t code, int length)
{
    uint32_t out = 0;
    for (int i = 0; i < length; ++i) out = out << 1 | (code >> i & 1);
    return out;
}

// lengths[s] for each of the n symbols by how often each occurs (counts[s]), none longer than
// limit bits; 0 for a symbol that does not occur. At least two symbols get a length, so that
// the code is complete.
void HuffmanLengths(const uint32_t* counts, int n, int limit, uint8_t* lengths);

// The canonical code of each symbol with a length, bit-reversed for the stream.
void CanonicalCodes(const uint8_t* lengths, int n, uint32_t* codes);

}  // namespace kvd
