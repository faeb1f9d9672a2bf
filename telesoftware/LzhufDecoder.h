// The LZW compression of FIF downloads, an LZHUF coder: LZSS over a ring of
// 4096 bytes (look-ahead 60, threshold 2) whose literals and match lengths
// are coded by one adaptive Huffman tree of 314 symbols, and match positions
// by the fixed tables of 6-bit upper parts. Bits come most significant first.
#pragma once

#include <cstdint>

#include "telesoftware/ByteStreams.h"

namespace kvd {

struct LzhufResult {
    uint32_t written = 0;     // bytes given to the sink
    bool inputEnded = false;  // the data ran out before the size was reached
};

// Decodes exactly size bytes, unless the compressed data runs out first: the
// bits after its end read as 0 only as far as a code's last byte needs them.
LzhufResult LzhufDecode(ByteSource& in, uint32_t size, ByteSink& out);

}  // namespace kvd
