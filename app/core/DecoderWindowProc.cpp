#include "app/core/DecoderWindowProc.h"

#include "app/core/AppMain.h"

namespace kvd {

intptr_t DecoderWindowProc(const Message& m)
{
    if (m.msg == WM_TIMER && m.p1 == kDecoderPollTimer) {
        // Only loop mode 0 polls here; the other modes poll from the loop itself.
        if (App().loopMode == 0) PollLine();
        return 0;
    }
    return 0;
}

}  // namespace kvd
