// The RPT run-length scheme of FIF downloads: marker 0x12. "X 0x12 K" is X
// repeated K - 31 times, "0x12 0x12 Z" a single 0x12, "0x12 0x12 0x12 K" 0x12
// repeated K - 31 times; a lone 0x12 at the start of a unit is a format error.
#pragma once

#include <cstddef>
#include <cstdint>

#include "telesoftware/ByteStreams.h"

namespace kvd {

enum class RptResult { Complete, FormatError };

// Decodes the whole source into the sink; on a format error what was decoded
// before it stays in the sink.
RptResult RptDecode(ByteSource& in, ByteSink& out);

}  // namespace kvd
