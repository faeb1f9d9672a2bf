// Serial and parallel attributes, full-screen and full-row attributes, flash
// and hold mosaic.
#pragma once

#include <cstdint>

#include "decoder/CharacterSets.h"

namespace kvd {

// A C1 or colour code in serial mode; returns whether the look-ahead (an APB)
// was used up, in which case the cursor stays.
bool SerialC1(uint8_t code, uint8_t lookAhead);
void ParallelC1(uint8_t code);

void FullScreenAttribute(uint8_t z);
void FullRowAttribute(uint8_t z, int row);

enum CsiResult : int { CSI_NONE, CSI_DONE, CSI_DONE_AGAIN };
// A two-byte CSI attribute sequence; CSI_DONE_AGAIN: F is to be read afresh.
CsiResult CsiAttribute(uint8_t p, uint8_t f);

// ESC 0x22 Y: serial (0x40) or parallel (0x41) attributes.
void SelectC1(uint8_t y);
void SaveContext();
// Flash, size, underline, inverted polarity, conceal and box off.
void ClearParallelAttributes();

// Writes a character in parallel mode at the cursor with the current attributes.
void ParallelWriteChar(const CharChoice& choice);

// Serial size code from a column to the end of a row.
void SerialSize(int row, int fromColumn, int size);

}  // namespace kvd
