// The decoder window's procedure: its timer drives the line poll in loop mode 0.
#pragma once

#include "common/platform/Platform.h"

namespace kvd {

intptr_t DecoderWindowProc(const Message& m);

}  // namespace kvd
