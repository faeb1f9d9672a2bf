// The decoder as one value: the page model, the interpreter's working state,
// the ANSI reading state and the hooks it reports through. The program runs
// one, TheDecoder(); a test or a tool makes a fresh one whenever it wants a
// decoder as at start.
//
// The interpreter's operations act on the decoder in use: DecoderFeed puts
// its decoder in use while it reads, and UsingDecoder does so for a scope, so
// that what reads the page model afterwards (the renderer, a test) sees it.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>

#include "decoder/AnsiMode.h"
#include "decoder/AnsiReading.h"
#include "decoder/DecoderScreen.h"
#include "decoder/DecoderSink.h"
#include "decoder/DecoderWork.h"

namespace kvd {

// The cells changed since the renderer last drew them (decoder/PageDamage.h).
struct PageDamage {
    uint32_t rows = 0;                           // bit r: row r has damaged cells
    std::bitset<kPageColumns> cells[kPageRows];  // per row, the damaged columns
};

struct Decoder {
    DecoderScreen screen{};
    DecoderWork work{};
    AnsiReading ansi{};
    int ansiTable = ANSI_TABLE_DIN;  // the display configuration's national table
    DecoderSink sink{};              // empty entries do nothing
    PageDamage damage{};             // changed cells the renderer has not drawn yet
    bool postsEvents = true;         // false for a decoder of a browser's own: no window hears of it
};

// The program's one decoder.
Decoder& TheDecoder();

namespace detail {
extern Decoder* decoderInUse;
}

inline Decoder& ActiveDecoder() { return *detail::decoderInUse; }
inline DecoderScreen& Screen() { return detail::decoderInUse->screen; }
inline DecoderWork& Work() { return detail::decoderInUse->work; }

// Puts a decoder in use until the end of the scope, then the one before.
class UsingDecoder {
public:
    explicit UsingDecoder(Decoder& decoder) : previous_(detail::decoderInUse) { detail::decoderInUse = &decoder; }
    ~UsingDecoder() { detail::decoderInUse = previous_; }
    UsingDecoder(const UsingDecoder&) = delete;
    UsingDecoder& operator=(const UsingDecoder&) = delete;

private:
    Decoder* previous_;
};

}  // namespace kvd
