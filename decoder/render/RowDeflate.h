// The image data of a PNG file as a zlib stream, made for rendered pages: one block, whose
// matches reach one byte back (a run of one index) or one row back (a row, or part of one, like
// the one above). Page pictures are flat colours and repeated scan lines, so these two distances
// find nearly every match a general compressor would, at a fraction of its work.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kvd {

// The most bytes the stream of length bytes of data takes.
size_t DeflateBound(size_t length);

// Fixed codes go out as the matches are found; fitted codes (the block's own, where they come
// out shorter than the fixed ones) take a second pass over the matches.
enum class RowCodes { Fixed, Fitted };

// Writes the stream of data at out, which has room for DeflateBound(length) bytes, and returns
// where it ends; data holds the rows one after another, rowBytes each (filter byte included).
uint8_t* DeflateRows(const uint8_t* data, size_t length, size_t rowBytes, RowCodes codes, uint8_t* out);

// A 32-bit value as the stream's check and PNG's chunks keep it, highest byte first.
inline void PutBigEndian(uint8_t* out, uint32_t value)
{
    for (int k = 0; k < 4; ++k) out[k] = uint8_t(value >> (24 - 8 * k));
}

}  // namespace kvd
