// The frame queue: what the link layer received since the queue was last
// drained, as frames of an 8-byte header (kind, two zero words, length) and
// their data. The list ends at the first frame of length 0.
#pragma once

#include <cstddef>
#include <cstdint>

#include "decoder/CeptParser.h"

namespace kvd {

// Room for everything one receive step can add: a block carried over from
// earlier steps, the step's own bytes as frames of their own and the end mark.
// The frame kinds are the interpreter's (FRAME_TEXT, FRAME_TRANSPARENT,
// FRAME_OUTSIDE).
constexpr size_t kFrameQueueSize = 16384;
constexpr size_t kFrameHeaderSize = 8;

struct FrameQueue {
    uint8_t area[kFrameQueueSize] = {};
    size_t writePos = 0;  // offset of the next frame
    uint16_t fill = 0;    // bytes queued since the queue was last drained
};

struct Frame {
    uint16_t kind;
    uint16_t length;
    const uint8_t* data;
};

FrameQueue& TheFrameQueue();

// Room for a frame of this many data bytes, keeping the end mark after it.
bool FrameQueueHasRoom(const FrameQueue& q, size_t length);

// Appends a frame; false (and nothing written) when it does not fit or is empty.
bool FrameQueueAppend(FrameQueue& q, uint16_t kind, const uint8_t* data, uint16_t length);

// The frame at offset, advancing offset past it; false at the end of the list.
bool FrameQueueNext(const FrameQueue& q, size_t& offset, Frame& frame);

// Zero-fills the area and starts it again from the beginning.
void FrameQueueClear(FrameQueue& q);

}  // namespace kvd
