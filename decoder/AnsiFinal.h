// What the final byte of an ANSI control sequence does with its parameters.
#pragma once

#include <cstdint>

namespace kvd {

struct Decoder;

constexpr int kAnsiMaxParameters = 10;

struct AnsiParams {
    uint16_t value[kAnsiMaxParameters];  // numbers not given are 0
    int count;
};

// Applies the defaults of the final byte, then carries it out.
void AnsiCarryOut(Decoder& d, uint8_t final, AnsiParams& params);

}  // namespace kvd
