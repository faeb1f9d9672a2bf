// Feeds arbitrary bytes to the interpreter in chunks the input itself chooses,
// and checks after every chunk that the page model stays sound.
#include <cstdio>
#include <cstdlib>

#include "common/platform/HeadlessPlatform.h"
#include "decoder/CeptParser.h"
#include "decoder/Decoder.h"
#include "fuzz/FuzzPlatform.h"

namespace {

// The default argument is evaluated where the function is called, so the line printed is that of
// the failed check.
void Require(bool condition, int line = __builtin_LINE())
{
    if (condition) return;
    std::fprintf(stderr, "page model invariant broken at line %d\n", line);
    std::abort();
}

bool ColourIndex(int index) { return index >= 0 && index < kvd::kColourEntries; }

void CheckInvariants()
{
    const kvd::DecoderScreen& s = kvd::Screen();
    Require(s.lastRow == 19 || s.lastRow == 23);
    Require(s.lastColumn == 39 || s.lastColumn == 79);
    Require(s.cursorRow <= s.lastRow);
    Require(s.cursorColumn <= s.lastColumn);
    Require(s.gl <= kvd::SET_SERIAL_MOSAIC && s.gr <= 3);
    Require(s.drcsCharacter < kvd::kDrcsRecords);
    Require(s.drcsBytesPerPlane <= kvd::kDrcsPlaneBytes && (s.drcsWidth == 0 || s.drcsWidth == 6 || s.drcsWidth == 12));
    Require(kvd::Work().drcsWritePos <= kvd::kDrcsPlaneBytes && kvd::Work().point < kvd::RP_COUNT);
    Require(s.colourTableNumber <= 3);
    // One past the last entry is allowed here, unlike the colour indices below.
    Require(s.colourDefIndex <= kvd::kColourEntries);
    Require(ColourIndex(s.fullScreenColour));
    // These two may hold kColourDefault, which stands outside the table range, so it is let
    // through before the range check.
    Require(s.parForeground == kvd::kColourDefault || ColourIndex(s.parForeground));
    Require(s.parBackground == kvd::kColourDefault || ColourIndex(s.parBackground));
    for (uint8_t colour : s.rowColour) Require(ColourIndex(colour));
    for (uint16_t entry : s.dclut) Require(ColourIndex(entry));
    for (const kvd::DrcsCharacter& c : s.drcs) Require(c.rows <= 12 && c.width <= 12 && c.depth <= 4);
    // With kNoScrollRow in scrollTop, scrollBottom is not looked at.
    Require(s.scrollTop == kvd::kNoScrollRow || (s.scrollTop <= s.scrollBottom && s.scrollBottom < kvd::kPageRows));
}

kvd::HeadlessPlatform& Platform()
{
    static kvd::HeadlessPlatform platform;
    return platform;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Two bytes are header: data[0] seeds the cutting, data[1] gives the mode, and feeding starts
    // at index 2.
    if (size < 2) return 0;
    kvd::SetPlatform(&Platform());
    static kvd::Decoder decoder;
    // The decoder is static, so it is reset here; otherwise a failure could depend on earlier
    // inputs.
    decoder = kvd::Decoder{};
    kvd::UsingDecoder inUse(decoder);
    kvd::InitDecoder();
    // The first byte cuts the rest into chunks; its top bit starts in ANSI mode.
    uint32_t cut = data[0] | 1u;
    decoder.work.ansiMode = (data[1] & 0x80) != 0;
    size_t at = 2;
    while (at < size) {
        // Unsigned arithmetic wraps, so the same input is always cut the same way. With data[0] 0
        // or 1, cut starts at 1 and becomes 1103527590: the first chunk is 1 + 16838 % 64 = 7
        // bytes, sent as FRAME_OUTSIDE because 4310654 % 7 is 5.
        cut = cut * 1103515245u + 12345u;
        // At least one byte per round, so the loop ends; at most 64, or what is left.
        const size_t chunk = std::min<size_t>(1 + (cut >> 16) % 64, size - at);
        kvd::DecoderFeed(decoder, data + at, chunk, (cut >> 8) % 7 == 0 ? kvd::FRAME_TEXT : kvd::FRAME_OUTSIDE);
        CheckInvariants();
        at += chunk;
    }
    kvd::fuzz::ForgetRecorded();
    return 0;
}
