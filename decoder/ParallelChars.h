// Characters written in parallel mode: the attributes in force go into each character's cell,
// an enlarged character covers its neighbours, and a flashing one takes the flash template.
#pragma once

#include <cstddef>
#include <cstdint>

#include "decoder/CharacterSets.h"

namespace kvd {

struct Decoder;

// Writes a character in parallel mode at the cursor with the current attributes.
void ParallelWriteChar(Decoder& d, const CharChoice& choice);

// Writes count characters in parallel mode outside the ANSI mode, the i-th that of the byte
// bytes[i * step] (step 0: one byte repeated), as WriteChar would one after the other. The look
// and the sets are worked out once for the run; control bytes write nothing.
void ParallelWriteChars(Decoder& d, const uint8_t* bytes, size_t count, size_t step);

}  // namespace kvd
