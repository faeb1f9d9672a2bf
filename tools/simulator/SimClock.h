// Milliseconds on the monotonic clock; every timed decision of the simulator is taken against this value,
// handed in by the loop so that the state machines never read a clock themselves.
#pragma once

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

}  // namespace kvd
