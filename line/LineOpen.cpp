/*
 * Derives both answers afresh from the port handle and NetworkOpening().
 */
#include "line/LineOpen.h"

#include "line/LinePort.h"
#include "line/NetworkPort.h"

namespace kvd {

bool LineIsOpen() { return Line().access.portHandle != 0; }

bool LineWantsPolls() { return LineIsOpen() || NetworkOpening(); }

}  // namespace kvd
