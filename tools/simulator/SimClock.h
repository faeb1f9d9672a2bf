// Milliseconds on the monotonic clock; every timed decision of the simulator is taken against this value,
// handed in by the loop so that the state machines never read a clock themselves.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace kvd {

using SimTime = std::int64_t;
constexpr SimTime kNever = INT64_MAX;

inline SimTime SimNow()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// How long a loop may sleep before deadline, at most longestMs.
inline int MillisecondsUntil(SimTime deadline, SimTime now, int longestMs)
{
    if (deadline == kNever) return longestMs;
    return static_cast<int>(std::clamp<SimTime>(deadline - now, 0, longestMs));
}

}  // namespace kvd
