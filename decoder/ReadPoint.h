// The interpreter's reading points. Each names the byte the interpreter waits
// for; the handler of a point takes that byte and names the next point, so a
// chunk may end anywhere and the next one goes on where it stopped. Where the
// chunk holds the rest of a short sequence, its handler takes it at once and
// leaves the points of the bytes between to a chunk that ends inside it.
#pragma once

#include <cstdint>

namespace kvd {

struct Decoder;

enum ReadPoint : uint8_t {
    RP_MAIN,
    RP_LOOK_AHEAD,
    RP_RUN,
    RP_AFTER_CHAR,
    RP_REPEAT_COUNT,
    RP_SKIP_TO_US,
    RP_DIACRITIC,
    RP_ESC_X,
    RP_ESC_Y,
    RP_ESC_FULL_ATTRIBUTE,
    RP_ESC_DRCS_DESIGNATION,
    RP_US_X,
    RP_US_Y,
    RP_ADDRESS_Z,
    RP_ADDRESS_W,
    RP_CSI_P,
    RP_CSI_F,
    RP_CSI_SCROLL,
    RP_COLOUR_HEADER,
    RP_DCLUT_HEADER,
    RP_COLOUR_RESET_BYTE,
    RP_COLOUR_START,
    RP_COLOUR_B1,
    RP_COLOUR_B2,
    RP_DCLUT_DATA,
    RP_DRCS_Z,
    RP_DRCS_CLEAR_TO_40,
    RP_DRCS_CLEAR_F,
    RP_DRCS_CLEAR_K,
    RP_DRCS_W,
    RP_DRCS_W_AGAIN,
    RP_DRCS_F,
    RP_DRCS_K,
    RP_DRCS_PATTERN,
    RP_FORMAT_P,
    RP_RESET_R,
    RP_ANSI,
    RP_COUNT
};

using ReadHandler = void (*)(Decoder& d, uint8_t b);

// The handlers, each in the file of what it reads.
void ReadMain(Decoder& d, uint8_t b);
void ReadLookAhead(Decoder& d, uint8_t b);
void ReadRun(Decoder& d, uint8_t b);
void ReadAfterChar(Decoder& d, uint8_t b);
void ReadRepeatCount(Decoder& d, uint8_t b);
void ReadSkipToUs(Decoder& d, uint8_t b);
void ReadDiacritic(Decoder& d, uint8_t b);
void ReadEscX(Decoder& d, uint8_t b);
void ReadEscY(Decoder& d, uint8_t b);
void ReadEscFullAttribute(Decoder& d, uint8_t b);
void ReadEscDrcsDesignation(Decoder& d, uint8_t b);
void ReadUsX(Decoder& d, uint8_t b);
void ReadUsY(Decoder& d, uint8_t b);
void ReadAddressZ(Decoder& d, uint8_t b);
void ReadAddressW(Decoder& d, uint8_t b);
void ReadCsiP(Decoder& d, uint8_t b);
void ReadCsiF(Decoder& d, uint8_t b);
void ReadCsiScroll(Decoder& d, uint8_t b);
void ReadColourHeader(Decoder& d, uint8_t b);
void ReadDclutHeader(Decoder& d, uint8_t b);
void ReadColourResetByte(Decoder& d, uint8_t b);
void ReadColourStart(Decoder& d, uint8_t b);
void ReadColourB1(Decoder& d, uint8_t b);
void ReadColourB2(Decoder& d, uint8_t b);
void ReadDclutData(Decoder& d, uint8_t b);
void ReadDrcsZ(Decoder& d, uint8_t b);
void ReadDrcsClearTo40(Decoder& d, uint8_t b);
void ReadDrcsClearF(Decoder& d, uint8_t b);
void ReadDrcsClearK(Decoder& d, uint8_t b);
void ReadDrcsW(Decoder& d, uint8_t b);
void ReadDrcsWAgain(Decoder& d, uint8_t b);
void ReadDrcsF(Decoder& d, uint8_t b);
void ReadDrcsK(Decoder& d, uint8_t b);
void ReadDrcsPattern(Decoder& d, uint8_t b);
void ReadFormatP(Decoder& d, uint8_t b);
void ReadResetR(Decoder& d, uint8_t b);
void ReadAnsi(Decoder& d, uint8_t b);

// The sequences after their introducer, with all their bytes read (CSI: decoder/CsiSequence.h).
void UsSequence(Decoder& d, uint8_t x, uint8_t y);
void EscSequence(Decoder& d, uint8_t x, uint8_t y);

}  // namespace kvd
