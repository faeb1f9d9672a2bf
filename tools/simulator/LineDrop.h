// The --drop-after fault: the line goes down after a given number of service bytes in a session,
// wherever that falls (usually in the middle of a block).
#pragma once

#include <cstddef>
#include <string>

namespace kvd {

struct LineDrop {
    long limit = -1;  // no drop
    long sent = 0;
};

// Cuts bytes to what may still go out; returns true when the line is to be dropped after them.
bool LineDropCut(LineDrop& drop, std::string& bytes);

}  // namespace kvd
