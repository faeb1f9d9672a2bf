#include "tools/fontgen/SetCharacters.h"

namespace kvd {

namespace {

constexpr char32_t kSupplementary[96] = {
    // 0x20: space, inverted exclamation mark, cent, pound, dollar, yen, number sign, section,
    // currency, quotation marks and arrows
    kShownBlank,
    0x00A1,
    0x00A2,
    0x00A3,
    0x0024,
    0x00A5,
    0x0023,
    0x00A7,
    0x00A4,
    0x2018,
    0x201C,
    0x00AB,
    0x2190,
    0x2191,
    0x2192,
    0x2193,
    // 0x30: degree, plus-minus, superscripts, multiplication, micro, pilcrow, middle dot, division,
    // quotation marks and fractions
    0x00B0,
    0x00B1,
    0x00B2,
    0x00B3,
    0x00D7,
    0x00B5,
    0x00B6,
    0x00B7,
    0x00F7,
    0x2019,
    0x201D,
    0x00BB,
    0x00BC,
    0x00BD,
    0x00BE,
    0x00BF,
    // 0x40: the non-spacing marks, shown on their own as spacing accents; 0x40 is none, 0x49 the
    // second diaeresis, 0x4C the non-spacing underline
    kShownBlank,
    0x0060,
    0x00B4,
    0x005E,
    0x02DC,
    0x00AF,
    0x02D8,
    0x02D9,
    0x00A8,
    0x00A8,
    0x02DA,
    0x00B8,
    kDrawnLowLine,
    0x02DD,
    0x02DB,
    0x02C7,
    // 0x50: horizontal bar, superscript one, registered, copyright, trade mark, eighth note,
    // the umlauts that the service writes with codes the standard leaves unassigned, eighths
    kDrawnHorizontalBar,
    0x00B9,
    0x00AE,
    0x00A9,
    0x2122,
    0x266A,
    0x00E4,
    0x00F6,
    0x00FC,
    0x00C4,
    0x00D6,
    0x00DC,
    0x215B,
    0x215C,
    0x215D,
    0x215E,
    // 0x60: capital letters and ligatures of other languages (0x65 unassigned)
    0x03A9,
    0x00C6,
    0x00D0,
    0x00AA,
    0x0126,
    kShownBlank,
    0x0132,
    0x013F,
    0x0141,
    0x00D8,
    0x0152,
    0x00BA,
    0x00DE,
    0x0166,
    0x014A,
    0x0149,
    // 0x70: small letters and ligatures; 0x7F the inset box
    0x0138,
    0x00E6,
    0x0111,
    0x00F0,
    0x0127,
    0x0131,
    0x0133,
    0x0140,
    0x0142,
    0x00F8,
    0x0153,
    0x00DF,
    0x00FE,
    0x0167,
    0x014B,
    kDrawnInsetBox,
};

}  // namespace

char32_t PrimaryCharacter(int code)
{
    switch (code) {
    case 0x20: return kShownBlank;
    case 0x24: return 0x00A4;  // the currency sign; the dollar is in the supplementary set
    case 0x5F: return kDrawnLowLine;
    case 0x7E: return kDrawnOverline;
    case 0x7F: return kDrawnInsetBox;
    default: return code > 0x20 && code < 0x7F ? char32_t(code) : kShownBlank;
    }
}

char32_t SupplementaryCharacter(int code)
{
    return code >= 0x20 && code <= 0x7F ? kSupplementary[code - 0x20] : kShownBlank;
}

}  // namespace kvd
