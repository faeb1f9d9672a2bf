// Decoder tests as small scripts, one step a line, in the manner of terminal emulators' test
// scripts:
//   PUSH US 41 41 "Hallo" RPT 43      feeds the bytes (tests/support/ByteWords.h) as one chunk
//   ?row 0 = "HalloHHH"               the row as PageTextRow shows it, trailing blanks dropped
//   ?cell 3,5 fg=7 bg=0 size=double-height
//   ?cursor 1,1                       row and column, counted from 0
//   RESET                             the decoder made anew
// '#' begins a comment line. ?cell checks any of code=HH, set=primary|mosaic|supplementary|mosaic3|
// drcs, mark=N (the diacritical mark), fg=N, bg=N, size=normal|double-height|double-width|double-size and the flags
// underline, inverted, concealed, protected (=0 or =1).
#pragma once

#include <string>
#include <string_view>

#include "decoder/Decoder.h"

namespace kvd::test {

// The decoder as at start, after a later initialisation; its sink stays.
void MakeFresh(Decoder& decoder);

// Runs the script on decoder, made fresh first and in use while the script runs; the page stays
// for the test to look at afterwards. Returns "" when every expectation held, else one line per
// failure: "line N: what was found, what was expected", N counted from the line the script begins
// on (for a raw string, the line of its opening quote).
std::string RunDecoderScript(Decoder& decoder, std::string_view script);

}  // namespace kvd::test
