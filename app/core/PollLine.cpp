#include "app/core/AppMain.h"
#include "app/core/AppStatus.h"
#include "line/DialProcedure.h"
#include "line/LineOpen.h"
#include "line/ReceiveStep.h"
#include "pages/ReceivedBlocks.h"

namespace kvd {

void PollLine()
{
    if (!LineIsOpen()) return;
    if (AppStatus().connectionState == CONN_DIALING) DialStep();
    if (AppStatus().connectionState == CONN_HANGING_UP) Hangup();
    if (ReceiveStep() & 0xFFFF) DispatchReceivedBlocks();
}

}  // namespace kvd
