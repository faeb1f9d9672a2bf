#include "decoder/PageEnds.h"

#include "decoder/CeptParser.h"

namespace kvd {

size_t FeedToPageEnd(Decoder& decoder, const uint8_t* data, size_t length, int kind)
{
    // A page end is a control code only where the interpreter reads it as
    // one (not inside a sequence's parameters), so the decoder itself tells.
    const uint32_t before = decoder.work.pageEnds;
    for (size_t i = 0; i < length; ++i) {
        DecoderFeed(decoder, data + i, 1, kind);
        if (decoder.work.pageEnds != before) return i + 1;
    }
    return length;
}

}  // namespace kvd
