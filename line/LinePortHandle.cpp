#include "line/LinePortHandle.h"

namespace kvd {

int g_linePortHandle = 0;

}  // namespace kvd
