#include "app/core/AppMain.h"
#include "app/core/AppStatus.h"
#include "common/platform/Platform.h"
#include "line/DialProcedure.h"
#include "line/LineOpen.h"
#include "line/LinkLayer.h"
#include "line/PortWatch.h"
#include "line/ReceiveStep.h"
#include "resources/CommandIds.h"
#include "settings/TimeoutSettings.h"

namespace kvd {

void PollLine()
{
    if (!LineWantsPolls()) return;
    if (AppStatus().connectionState == CONN_DIALING) DialStep();
    if (!LineIsOpen()) return;
    if (AppStatus().connectionState == CONN_HANGING_UP) Hangup();
    ReceiveWaiting();
    WatchPort();
    // Minutes without input end a connection that is to be ended then; one to
    // be held simply goes on.
    if (AppStatus().connectionState == CONN_CONNECTED && TimeoutStep() == TIMEOUT_DISCONNECT)
        Plat().Post(TGT_MAIN_FRAME, WM_COMMAND, CMD_HANG_UP, 0);
}

}  // namespace kvd
