// The interpreter's reading points. Each names the byte the interpreter waits
// for; the handler of a point takes exactly that byte and names the next point,
// so a chunk may end anywhere and the next one goes on where it stopped.
#pragma once

#include <cstdint>

namespace kvd {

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

using ReadHandler = void (*)(uint8_t b);

// The handlers, each in the file of what it reads.
void ReadMain(uint8_t b);
void ReadLookAhead(uint8_t b);
void ReadRun(uint8_t b);
void ReadAfterChar(uint8_t b);
void ReadRepeatCount(uint8_t b);
void ReadSkipToUs(uint8_t b);
void ReadDiacritic(uint8_t b);
void ReadEscX(uint8_t b);
void ReadEscY(uint8_t b);
void ReadEscFullAttribute(uint8_t b);
void ReadEscDrcsDesignation(uint8_t b);
void ReadUsX(uint8_t b);
void ReadUsY(uint8_t b);
void ReadAddressZ(uint8_t b);
void ReadAddressW(uint8_t b);
void ReadCsiP(uint8_t b);
void ReadCsiF(uint8_t b);
void ReadCsiScroll(uint8_t b);
void ReadColourHeader(uint8_t b);
void ReadDclutHeader(uint8_t b);
void ReadColourResetByte(uint8_t b);
void ReadColourStart(uint8_t b);
void ReadColourB1(uint8_t b);
void ReadColourB2(uint8_t b);
void ReadDclutData(uint8_t b);
void ReadDrcsZ(uint8_t b);
void ReadDrcsClearTo40(uint8_t b);
void ReadDrcsClearF(uint8_t b);
void ReadDrcsClearK(uint8_t b);
void ReadDrcsW(uint8_t b);
void ReadDrcsWAgain(uint8_t b);
void ReadDrcsF(uint8_t b);
void ReadDrcsK(uint8_t b);
void ReadDrcsPattern(uint8_t b);
void ReadFormatP(uint8_t b);
void ReadResetR(uint8_t b);
void ReadAnsi(uint8_t b);

}  // namespace kvd
