// The image data of a PNG file as a zlib stream, made for rendered pages: one block of the fixed
// codes, whose matches reach one byte back (a run of one index) or one row back (a row, or part
// of one, like the one above). Page pictures are flat colours and repeated scan lines, so these
// two distances find nearly every match a general compressor would, at a fraction of its work.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kvd {

// data: the rows one after another, rowBytes each (filter byte included).
std::vector<uint8_t> DeflateRows(const std::vector<uint8_t>& data, size_t rowBytes);

}  // namespace kvd
