// The CEPT interpreter: takes the service's byte stream in chunks of any size.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kvd {

enum FrameKind : int { FRAME_TEXT = 1, FRAME_TRANSPARENT = 4, FRAME_OUTSIDE = 16 };

struct Decoder;

// Reads a chunk into the decoder; the chunk may end anywhere, and the next
// one goes on where it stopped.
int DecoderFeed(Decoder& decoder, const uint8_t* data, size_t count, int kind);

// A fresh stream, such as a protocol's: whatever sequence the interpreter was in the middle of is
// forgotten, the page stays.
void ForgetSequence(Decoder& d);

// Skips the rest of a unit up to the next US, the current byte included.
void SkipToUs(Decoder& d);
// The same, with the current byte dropped.
void SkipToUsAfter(Decoder& d);

// The next count bytes of the chunk were read by a handler straight from it: reading goes on
// after them, and they become the current byte and those before it.
void TakeFromChunk(Decoder& d, size_t count);

void CursorOn(Decoder& d);
void CursorOff(Decoder& d, bool post);

}  // namespace kvd
