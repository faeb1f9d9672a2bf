/*
 * XORs a buffer in place with the masks from Sys(); unscrambling needs the same masks and starting
 * offset.
 */
#include "settings/AccessScrambler.h"

#include "settings/SystemSettings.h"

namespace kvd {

void ScrambleAccessData(uint8_t* buffer, size_t length)
{
    const ScrambleMasks& masks = Sys().scrambleMasks;
    for (size_t i = 0; i < length; ++i) buffer[i] ^= i % 2 == 0 ? masks.even : masks.odd;
}

}  // namespace kvd
