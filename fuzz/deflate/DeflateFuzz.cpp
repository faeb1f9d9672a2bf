// The PNG writer's deflate stream for any rows: the first two input bytes give the row length and
// which codes to use, the rest are the rows. zlib must read back exactly those bytes, and the
// stream must stay within the bound the writer sizes its buffer by.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "decoder/render/RowDeflate.h"

namespace {

void Require(bool condition)
{
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    const size_t rowBytes = size_t(data[0] & 0x7F) * 8 + 1 + (data[1] & 7);
    const kvd::RowCodes codes = (data[0] & 0x80) ? kvd::RowCodes::Fitted : kvd::RowCodes::Fixed;
    const uint8_t* rows = data + 2;
    const size_t length = size - 2;
    std::vector<uint8_t> stream(kvd::DeflateBound(length));
    const uint8_t* end = kvd::DeflateRows(rows, length, rowBytes, codes, stream.data());
    Require(end >= stream.data() && size_t(end - stream.data()) <= stream.size());
    std::vector<uint8_t> back(length + 1);
    uLongf backLength = uLongf(back.size());
    Require(uncompress(back.data(), &backLength, stream.data(), uLong(end - stream.data())) == Z_OK);
    Require(backLength == length && std::equal(rows, rows + length, back.begin()));
    return 0;
}
