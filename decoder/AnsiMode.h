// The ANSI terminal mode: an 80-column page in parallel mode for hosts that
// speak the ANSI control sequences, with a national character table.
#pragma once

#include <cstdint>

#include "decoder/CharacterSets.h"

namespace kvd {

struct Decoder;

enum AnsiStep : int { ANSI_MORE, ANSI_DONE };

// ESC '[' was read; the bytes of the sequence follow one by one, in as many
// chunks as the line cut them into.
void AnsiSequenceBegin(Decoder& d);
AnsiStep AnsiSequenceByte(Decoder& d, uint8_t b);

// A printable byte while ANSI mode is on.
void AnsiPrintable(Decoder& d, uint8_t b);

// ESC '[' '2' 'J': the page becomes a scrolling 80-column terminal screen.
void EnterAnsiMode(Decoder& d);
// A text block or a full reset ends ANSI mode.
void LeaveAnsiMode(Decoder& d);
// The page a new connection starts on, initialised and drawn on black: an
// 80-column ANSI terminal with the cursor on its last row for a plain host,
// else the 40-column CEPT page.
void StartConnectionPage(Decoder& d, bool ansiTerminal);
bool InAnsiMode(Decoder& d);
bool InAnsiMode();  // the decoder in use

// The national character table of the display configuration; any value
// other than the IBM table counts as the DIN table.
enum AnsiTable : int { ANSI_TABLE_IBM = 0, ANSI_TABLE_DIN = 1 };
void SetAnsiCharTable(Decoder& d, int table);
void SetAnsiCharTable(int table);  // the decoder in use
int AnsiCharTable(Decoder& d);

// Returns whether the table translated the byte into choice.
bool AnsiTranslate(Decoder& d, uint8_t b, CharChoice& choice);

}  // namespace kvd
