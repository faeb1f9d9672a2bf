// Which character a printable byte becomes: the sets G0 to G3, the shifts,
// the serial mosaic translation and the non-spacing diacritical marks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "decoder/ScreenCell.h"

namespace kvd {

struct Decoder;

struct CharChoice {
    int code;  // 0x20 to 0x7F
    int set;   // set type
    int mark;  // diacritical mark 1 to 15, 0 none
};

// The bytes of the C0 and C1 control sets.
inline bool IsControl(uint8_t b) { return b < 0x20 || (b >= 0x80 && b < 0xA0); }

// Code and set a byte stands for with the current GL, GR and designations.
CharChoice ChooseChar(Decoder& d, uint8_t b);

// Writes one character at the cursor and advances; mark is a diacritical mark
// byte or 0. Control bytes write nothing.
void WriteChar(Decoder& d, uint8_t b, uint8_t mark);

// Writes count characters, the i-th that of the byte bytes[i * step] (step 0: one byte
// repeated), as WriteChar would one after the other.
void WriteChars(Decoder& d, const uint8_t* bytes, size_t count, size_t step);

// The bits of word 1 that hold a chosen character.
constexpr uint32_t ChoiceBits(const CharChoice& choice)
{
    return WithField(0, kW1Code, uint32_t(choice.code)) | WithField(0, kW1Set, uint32_t(choice.set)) |
           WithField(0, kW1Mark, uint32_t(choice.mark));
}

struct SerialMosaicRange {
    int first, last;
    int set;
};

// The serial mosaic translation by the low seven bits of a byte; 0x7F is
// the full block 0x5F.
constexpr SerialMosaicRange kSerialMosaic[] = {
    {0x20, 0x20, SET_PRIMARY},
    {0x21, 0x3F, SET_MOSAIC},
    {0x40, 0x5F, SET_PRIMARY},
    {0x60, 0x7E, SET_MOSAIC},
};

// The character a byte's low seven bits stand for through the serial mosaic translation.
constexpr CharChoice SerialMosaic(int code)
{
    for (const SerialMosaicRange& r : kSerialMosaic)
        if (code >= r.first && code <= r.last) return {code, r.set, 0};
    return {0x5F, SET_MOSAIC, 0};
}

// The same as the bits of word 1, by the low seven bits of a byte.
inline constexpr auto kSerialMosaicBits = [] {
    std::array<uint32_t, 128> bits{};
    for (int code = 0; code < 128; ++code) bits[size_t(code)] = ChoiceBits(SerialMosaic(code));
    return bits;
}();

bool IsDiacriticalMark(Decoder& d, uint8_t b);

// Whether the bytes 0x40 to 0x4F are diacritical marks: GL holds the supplementary set. The
// fields come by value, as the page image they lie in is packed.
inline bool GlHoldsMarks(int gl, int designationOfGl)
{
    return gl != SET_SERIAL_MOSAIC && designationOfGl == SET_SUPPLEMENTARY;
}

void SetDesignations(Decoder& d, int g0, int g1, int g2, int g3);
// ESC 0x28 to 0x2B F.
void Designate(Decoder& d, int g, uint8_t final);
// SO and SI: GL := G1 or G0.
void LockingShiftC0(Decoder& d, int g);
// ESC 0x6E, 0x6F, 0x7C, 0x7D, 0x7E.
void LockingShift(Decoder& d, uint8_t code);
inline bool IsLockingShift(uint8_t code)
{
    return code == 0x6E || code == 0x6F || code == 0x7C || code == 0x7D || code == 0x7E;
}
// SS2 and SS3.
void SingleShift(Decoder& d, int g);
// After the character a single shift applied to.
void EndSingleShift(Decoder& d);
// A GL that a serial mosaic colour switched goes back to its set: RestoreMosaicGL, inline in
// decoder/Decoder.h.
// A serial mosaic colour switches GL to the serial mosaic translation.
void SwitchToSerialMosaic(Decoder& d);

}  // namespace kvd
