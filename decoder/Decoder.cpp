/*
 * Holds the program's one decoder, which is in use from the start.
 */
#include "decoder/Decoder.h"

namespace kvd {

namespace {

Decoder g_program;

}  // namespace

Decoder* detail::decoderInUse = &g_program;

Decoder& TheDecoder() { return g_program; }

}  // namespace kvd
