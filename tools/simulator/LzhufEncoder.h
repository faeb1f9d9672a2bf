// The service's LZHUF compressor for FIF downloads: LZSS over a 4096-byte
// ring with look-ahead 60 and threshold 2, literals and match lengths coded
// by an adaptive Huffman tree of 314 symbols, match positions by 6-bit upper
// parts of 3 to 8 bits and 6 plain low bits, every code most significant bit
// first. No size field is written: the receiver knows the size.
#pragma once

#include <string>
#include <string_view>

namespace kvd {

std::string LzhufEncode(std::string_view data);

}  // namespace kvd
