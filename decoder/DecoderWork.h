// The decoder's working state outside the page image: where the interpreter
// stands in the current chunk and in the stream, and what a sequence that is
// still being read has gathered so far. Never saved in a picture.
#pragma once

#include <cstddef>
#include <cstdint>

#include "decoder/ReadPoint.h"
#include "decoder/RunMemo.h"

namespace kvd {

struct Decoder;

struct DecoderWork {
    const uint8_t* chunk = nullptr;  // the first byte of the chunk being read
    const uint8_t* input = nullptr;  // the next byte to read
    const uint8_t* end = nullptr;    // just past the chunk's last byte
    int kind = 0;
    ReadPoint point = RP_MAIN;  // where reading goes on
    bool ansiMode = false;
    bool initialisedBefore = false;  // the full-screen colour starts at 12 only once
    uint32_t pageEnds = 0;
    uint8_t pendingControl = 0;   // a serial control code waiting for its look-ahead
    uint8_t pendingMark = 0;      // a diacritical mark waiting for its letter
    int csiTaken = 0;             // bytes of a scrolling area definition
    int dclutMatched = 0;         // bytes of the DCLUT header matched
    uint32_t changedColours = 0;  // entries the chunk changed whose cells are not redrawn yet
    bool dclutChanged = false;    // the chunk changed the DCLUT: four-colour characters are not redrawn yet
    int drcsWritePos = 0;         // bytes written in the current plane
    int drcsPlane = -1;           // plane being written, -1 none
    uint8_t drcsPrevious = 0;     // the byte before, within a pattern unit
    PlainLookMemo plainLook;      // runs of characters: decoder/RunMemo.h
    RunCharsMemo runChars;
};

// The working state of the decoder in use.
inline DecoderWork& Work();

// The bytes of the chunk not read yet.
inline size_t ChunkLeft(const DecoderWork& w) { return size_t(w.end - w.input); }

// Continue reading at a point and hand the current byte to it afresh (Next, in decoder/Decoder.h, goes on
// with the byte after it).
void Again(Decoder& d, ReadPoint point);

}  // namespace kvd

// Defines Work().
#include "decoder/Decoder.h"
