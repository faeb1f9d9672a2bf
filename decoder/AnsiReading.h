// What an ANSI control sequence that is still being read has gathered: one
// explicit state per kind of byte awaited, so a sequence may be cut anywhere
// between chunks.
#pragma once

#include <cstdint>

#include "decoder/AnsiFinal.h"

namespace kvd {

enum AnsiState : uint8_t {
    ANSI_FIRST,    // the byte after '['
    ANSI_QUERY_1,  // the three bytes after '?'
    ANSI_QUERY_2,
    ANSI_QUERY_3,
    ANSI_PARAMETERS,  // digits, ';' and the final byte
    ANSI_STATES
};

struct AnsiReading {
    AnsiState state;
    AnsiParams params;
    uint32_t number;  // the number being read
    int digits;
};

}  // namespace kvd
