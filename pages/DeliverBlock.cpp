/*
 * Passes a block to the decoder before the download receivers, which take a 16-bit length, so at
 * most 65535 bytes.
 */
#include "pages/DeliverBlock.h"

#include "decoder/CeptParser.h"
#include "decoder/Decoder.h"
#include "pages/DownloadReceivers.h"

namespace kvd {

void DeliverBlock(int kind, const uint8_t* data, size_t length)
{
    if (kind != FRAME_TRANSPARENT) DecoderFeed(TheDecoder(), data, length, kind);
    RouteToDownloadReceivers(kind, data, static_cast<uint16_t>(length));
}

}  // namespace kvd
