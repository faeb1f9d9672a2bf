// The ANSI terminal mode as the CEPT interpreter hands over to it.
#pragma once

#include <cstdint>

#include "decoder/CharacterSets.h"

namespace kvd {

enum AnsiStep : int { ANSI_MORE, ANSI_DONE, ANSI_DONE_AGAIN };

// ESC '[' was read; the bytes of the sequence follow one by one.
void AnsiSequenceBegin();
AnsiStep AnsiSequenceByte(uint8_t b);

// A printable byte while ANSI mode is on.
void AnsiPrintable(uint8_t b);

// The national character table; returns whether it translated the byte.
bool AnsiTranslate(uint8_t b, CharChoice& choice);

// A text block or a full reset ends ANSI mode.
void LeaveAnsiMode();

}  // namespace kvd
