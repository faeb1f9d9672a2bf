/*
 * Installs each owner's part, copied whole, in the sink of the decoder in use, and posts decoder
 * events through the platform.
 */
#include "decoder/DecoderSink.h"

#include "common/platform/Platform.h"
#include "decoder/Decoder.h"
#include "decoder/DecoderEvents.h"

namespace kvd {

void PostToDecoderWindow(int code, intptr_t param) { Plat().Post(TGT_DECODER, WM_DECODER_EVENT, code, param); }

const DecoderSink& Sink() { return ActiveDecoder().sink; }

// Within a UsingDecoder scope this and the setters below change that decoder's sink, not the
// program's.
void SetDecoderDrawing(const DecoderDrawing& drawing) { ActiveDecoder().sink.drawing = drawing; }

void SetDecoderLine(const DecoderLine& line) { ActiveDecoder().sink.line = line; }

void SetDecoderLayout(const DecoderLayout& layout) { ActiveDecoder().sink.layout = layout; }

void SetDecoderFif(const DecoderFif& fif) { ActiveDecoder().sink.fif = fif; }

void ResetDecoderSink() { ActiveDecoder().sink = DecoderSink{}; }

}  // namespace kvd
