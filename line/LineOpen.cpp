#include "line/LineOpen.h"

#include "line/LinePort.h"

namespace kvd {

bool LineIsOpen() { return Line().access.portHandle != 0; }

}  // namespace kvd
