// Serial and parallel attributes, full-screen and full-row attributes, flash
// and hold mosaic.
#pragma once

#include <cstdint>

#include "decoder/CharacterSets.h"

namespace kvd {

struct Decoder;

// A C1 or colour code in serial mode; returns whether the look-ahead (an APB)
// was used up, in which case the cursor stays.
bool SerialC1(Decoder& d, uint8_t code, uint8_t lookAhead);
void ParallelC1(Decoder& d, uint8_t code);

void FullScreenAttribute(Decoder& d, uint8_t z);
void FullRowAttribute(Decoder& d, uint8_t z, int row);

enum CsiResult : int { CSI_NONE, CSI_DONE, CSI_DONE_AGAIN };
// A two-byte CSI attribute sequence; CSI_DONE_AGAIN: F is to be read afresh.
CsiResult CsiAttribute(Decoder& d, uint8_t p, uint8_t f);

// ESC 0x22 Y: serial (0x40) or parallel (0x41) attributes.
void SelectC1(Decoder& d, uint8_t y);
void SaveContext(Decoder& d);
// Flash, size, underline, inverted polarity, conceal and box off.
void ClearParallelAttributes(Decoder& d);

// Serial size code from a column to the end of a row.
void SerialSize(Decoder& d, int row, int fromColumn, int size);

}  // namespace kvd
