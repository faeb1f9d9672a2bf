// What runs of characters take from the attributes and sets in force (decoder/PlainRun.h), kept
// in the decoder's working state with the two words of the page image each was worked out from,
// and worked out again only when one of those words has changed. A memo starts with what words
// of all zero give.
#pragma once

#include <cstdint>

namespace kvd {

// The code and set bits of word 1 that the printable bytes of a run bring: through the serial
// mosaic translation while GL holds it, else the set depends only on whether a byte is a GL or a
// GR one (bit 7, as no C1 byte is printable). The summaries of a row written take DRCS if either
// set is DRCS.
struct RunChars {
    uint32_t bits[2];
    bool serialMosaic;
    int noteSet;
};

// The two words of the page image something was worked out from.
struct ImageWords {
    uint64_t word[2];
};

inline bool SameWords(const ImageWords& a, const ImageWords& b)
{
    return ((a.word[0] ^ b.word[0]) | (a.word[1] ^ b.word[1])) == 0;
}

// The look plain characters take: the set bits of both words, and the colour entries (bit i:
// entry i) it gives a row's summaries, foreground and background 0 at first. The bits from each
// of the two words are worked out again on their own.
struct PlainLookMemo {
    ImageWords from{};
    uint32_t w1Set = 0, w2Set = 0;
    uint32_t colours = 1;
};

struct RunCharsMemo {
    ImageWords from{};
    RunChars chars{};
};

}  // namespace kvd
