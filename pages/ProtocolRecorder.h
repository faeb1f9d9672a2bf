// The protocol recorder: one per process. It records the received blocks into
// a protocol file, or plays a protocol file back piece by piece.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "pages/RecordBuffer.h"

namespace kvd {

// The numbers are the values other parts of the program test.
enum ProtocolState : int {
    PROT_RECORDING = 1,
    PROT_IDLE = 2,
    PROT_PAUSED = 3,
    PROT_PLAYING = 4,
};

enum ProtocolOperation : int {
    PROT_RECORD = 1,
    PROT_STOP = 2,
    PROT_PAUSE = 3,
    PROT_PLAY = 4,
    PROT_CONTINUE = 5,
};

enum ProtocolResult : int {
    PROT_OK = 0,
    PROT_NO_FILE = -12,  // Play: the file does not exist
    PROT_REFUSED = -19,  // not allowed now, or the file cannot be created
    PROT_ENDED = -25,    // nothing more to play
};

enum PlaybackPhase : int {
    PHASE_FIRST_RECORD,  // the old-format test and the first header are still to come
    PHASE_NEXT_RECORD,
};

struct ProtocolRecorder {
    int state = PROT_IDLE;
    uint64_t cursor = 0;  // file offset of the next record header
    int phase = PHASE_FIRST_RECORD;
    uint16_t kind = 0;  // the current record
    size_t length = 0;  // its data bytes in the buffer
    RecordBuffer buffer;
    bool split = false;      // the record is partly delivered
    size_t splitOffset = 0;  // where its undelivered rest begins
    bool waiting = false;    // the piece just delivered ended at a page end
};

ProtocolRecorder& Recorder();

// The protocol file of the current recording or playback; other parts write a
// name here before they ask for playback.
std::string& ProtocolFileName();

}  // namespace kvd
