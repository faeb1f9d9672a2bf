#include "app/core/AppMain.h"
#include "line/LineOpen.h"

namespace kvd {

void PollLine()
{
    if (!LineIsOpen()) return;
}

}  // namespace kvd
