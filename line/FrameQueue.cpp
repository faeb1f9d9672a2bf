/*
 * Packs received data into one fixed area as a list of frames and reads it back by offset.
 * Appending writes no end mark: the list ends because the area behind the last frame is still zero
 * from FrameQueueClear().
 */
#include "line/FrameQueue.h"

#include <cstring>

namespace kvd {

namespace {

FrameQueue g_frameQueue;

void Put16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v & 0xFF);
    p[1] = static_cast<uint8_t>(v >> 8);
}

uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

FrameQueue& TheFrameQueue() { return g_frameQueue; }

bool FrameQueueHasRoom(const FrameQueue& q, size_t length)
{
    // The header of the next frame stays zero to end the list.
    return q.writePos + kFrameHeaderSize + length + kFrameHeaderSize <= kFrameQueueSize;
}

bool FrameQueueAppend(FrameQueue& q, uint16_t kind, const uint8_t* data, uint16_t length)
{
    // A frame of length 0 would read as the end of the list. The longest frame an empty queue
    // takes is 16384 - 8 - 8 = 16368 bytes.
    if (length == 0 || !FrameQueueHasRoom(q, length)) return false;
    uint8_t* frame = q.area + q.writePos;
    Put16(frame, kind);
    Put16(frame + 2, 0);
    // Header bytes 4 and 5 are not written; they are zero from the last clear.
    Put16(frame + 6, length);
    std::memcpy(frame + kFrameHeaderSize, data, length);
    q.writePos += kFrameHeaderSize + length;
    q.fill = static_cast<uint16_t>(q.fill + kFrameHeaderSize + length);
    return true;
}

bool FrameQueueNext(const FrameQueue& q, size_t& offset, Frame& frame)
{
    if (offset + kFrameHeaderSize > kFrameQueueSize) return false;
    const uint8_t* header = q.area + offset;
    frame.kind = Get16(header);
    frame.length = Get16(header + 6);
    if (frame.length == 0 || offset + kFrameHeaderSize + frame.length > kFrameQueueSize) return false;
    // Points into the queue's area, so the data last only until the queue is cleared.
    frame.data = header + kFrameHeaderSize;
    offset += kFrameHeaderSize + frame.length;
    return true;
}

void FrameQueueClear(FrameQueue& q)
{
    std::memset(q.area, 0, sizeof q.area);
    q.writePos = 0;
    q.fill = 0;
}

}  // namespace kvd
