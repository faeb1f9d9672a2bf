#include "decoder/DecoderSink.h"

#include "decoder/Decoder.h"

namespace kvd {

const DecoderSink& Sink() { return ActiveDecoder().sink; }

void SetDecoderSink(const DecoderSink& sink) { ActiveDecoder().sink = sink; }

void ResetDecoderSink() { ActiveDecoder().sink = DecoderSink{}; }

}  // namespace kvd
