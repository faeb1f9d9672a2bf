// Playing a protocol: each step delivers the next piece of the file, a piece
// ending at a page end or at the end of a record. After a page end the player
// waits for the next Continue; after any other piece it asks for one itself.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kvd {

// Starts at the first record of the recorder's file.
void RewindPlayback();

// The recorder Idle with nothing of a playback left; returns result.
int EndPlayback(int result);

// A playback that stands at a page end goes on from another page end of its
// file instead (a place the page index found: the record's header offset and
// the data bytes of it already delivered): the next step delivers what
// follows that place. False, and nothing changed, unless playback waits at a
// page end.
bool PlaybackFrom(uint64_t record, size_t offset);
// Where a playback waiting at a page end stands, in the same terms; false
// unless it waits at one.
bool PlaybackPlace(uint64_t& record, size_t& offset);

// One step; 0 while playing goes on, PROT_ENDED when the file is over or
// cannot be read (the recorder is then Idle).
int PlaybackStep();

}  // namespace kvd
