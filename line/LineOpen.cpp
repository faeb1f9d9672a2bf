#include "line/LineOpen.h"

#include "line/LinePortHandle.h"

namespace kvd {

bool LineIsOpen() { return g_linePortHandle != 0; }

}  // namespace kvd
