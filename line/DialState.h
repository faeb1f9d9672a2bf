// The dialing procedure's process-wide state beside the line object.
#pragma once

#include <cstdint>

#include "resources/CommandIds.h"

namespace kvd {

constexpr int kDialTimeoutTimer = 1963;

enum LoginAllowed : int16_t { LOGIN_NOT_ASKED = -1, LOGIN_SKIPPED = 0, LOGIN_GRANTED = 1 };

struct DialState {
    int16_t loginAllowed = LOGIN_NOT_ASKED;  // login data go out only while above 0
    uint16_t loginStep = 0;                  // 0 idle, 1 to 7 the login script's steps
    int16_t redialCount = 0;                 // dial attempts still to come after a failed one
    int endMessage = 0;                      // why the line is ending, for the status line; 0 hung up
};

// Status-line messages of the message table.
constexpr int kMessageDialTimedOut = 2402;
constexpr int kMessageModemError = 2403;
constexpr int kMessageLineEnded = 2404;
constexpr int kMessageLineUp = 2406;

DialState& Dialing();

}  // namespace kvd
