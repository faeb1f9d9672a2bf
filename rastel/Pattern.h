// What the entries of RASTEL agree on about the shape of a pattern.
#pragma once

namespace kvd {

// The pattern rows of a character of `rows` pixel rows: 12 or 10, or 0 for a row count that no
// DRCS format has.
inline int PatternRows(int rows)
{
    switch (rows) {
    case 12:
    case 6: return 12;
    case 10:
    case 5: return 10;
    default: return 0;
    }
}

inline bool DepthValid(int depth) { return depth == 1 || depth == 2 || depth == 4; }

}  // namespace kvd
