// An input cut at the page ends the decoder reads, so that every page can be
// taken as it stood when its page end came.
#pragma once

#include <cstddef>
#include <cstdint>

#include "decoder/Decoder.h"

namespace kvd {

// Feeds the bytes up to and including the next page end the decoder reads;
// the count fed, all of them when no page end came.
size_t FeedToPageEnd(Decoder& decoder, const uint8_t* data, size_t length, int kind);

}  // namespace kvd
