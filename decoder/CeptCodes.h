// The CEPT codes by name: the C0 and C1 control sets and the introducers of the
// ESC, US and CSI sequences. Four C1 codes mean one thing in serial mode and
// another in parallel mode; both names are given.
#pragma once

#include <cstdint>

namespace kvd::cept {

// C0.
constexpr uint8_t NUL = 0x00;
constexpr uint8_t APB = 0x08;  // cursor left
constexpr uint8_t APF = 0x09;  // cursor right
constexpr uint8_t APD = 0x0A;  // cursor down
constexpr uint8_t APU = 0x0B;  // cursor up
constexpr uint8_t CS = 0x0C;   // clear screen
constexpr uint8_t APR = 0x0D;  // cursor to column 0
constexpr uint8_t SO = 0x0E;   // G1 into GL
constexpr uint8_t SI = 0x0F;   // G0 into GL
constexpr uint8_t CON = 0x11;  // cursor on
constexpr uint8_t RPT = 0x12;  // repeat the last character
constexpr uint8_t INI = 0x13;  // initiator, the key '*'
constexpr uint8_t COF = 0x14;  // cursor off
constexpr uint8_t CAN = 0x18;  // clear to the end of the row
constexpr uint8_t SS2 = 0x19;  // G2 for one character
constexpr uint8_t DCT = 0x1A;  // page end
constexpr uint8_t ESC = 0x1B;
constexpr uint8_t TER = 0x1C;  // terminator, the key '#'
constexpr uint8_t SS3 = 0x1D;  // G3 for one character
constexpr uint8_t APH = 0x1E;  // cursor home
constexpr uint8_t US = 0x1F;   // unit separator: addressing and the US sequences
constexpr uint8_t DEL = 0x7F;

// C1. 0x80 to 0x87 are the alpha colours, 0x90 to 0x97 the mosaic colours
// (serial) or background colours (parallel), black to white.
constexpr uint8_t ALPHA_BLACK = 0x80;
constexpr uint8_t FSH = 0x88;  // flash
constexpr uint8_t STD = 0x89;  // steady
constexpr uint8_t EBX = 0x8A;  // end box
constexpr uint8_t SBX = 0x8B;  // start box
constexpr uint8_t NSZ = 0x8C;  // normal size
constexpr uint8_t DBH = 0x8D;  // double height
constexpr uint8_t DBW = 0x8E;  // double width
constexpr uint8_t DBS = 0x8F;  // double size
constexpr uint8_t MOSAIC_BLACK = 0x90;
constexpr uint8_t MOSAIC_WHITE = 0x97;
constexpr uint8_t CDY = 0x98;  // conceal
constexpr uint8_t SPL = 0x99;  // stop underline
constexpr uint8_t STL = 0x9A;  // start underline
constexpr uint8_t CSI = 0x9B;  // control sequence introducer

// The serial meanings of 0x9C to 0x9F ...
constexpr uint8_t BBD = 0x9C;  // black background
constexpr uint8_t NBD = 0x9D;  // new background
constexpr uint8_t HMS = 0x9E;  // hold mosaic
constexpr uint8_t RMS = 0x9F;  // release mosaic
// ... and their parallel meanings.
constexpr uint8_t NPO = 0x9C;  // normal polarity
constexpr uint8_t IPO = 0x9D;  // inverted polarity
constexpr uint8_t TRB = 0x9E;  // transparent background
constexpr uint8_t STC = 0x9F;  // stop conceal

}  // namespace kvd::cept
