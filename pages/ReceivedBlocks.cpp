#include "pages/ReceivedBlocks.h"

#include "line/FrameQueue.h"
#include "line/LineOpen.h"
#include "pages/DeliverBlock.h"
#include "pages/ProtocolFile.h"
#include "pages/ProtocolRecorder.h"

namespace kvd {

void DispatchReceivedBlocks()
{
    if (!LineIsOpen()) return;
    FrameQueue& queue = TheFrameQueue();
    size_t offset = 0;
    Frame frame;
    while (FrameQueueNext(queue, offset, frame)) {
        // A frame that cannot be appended is lost to the recording only.
        if (Recorder().state == PROT_RECORDING)
            AppendProtocolRecord(ProtocolFileName(), frame.kind, frame.data, frame.length);
        DeliverBlock(frame.kind, frame.data, frame.length);
    }
    FrameQueueClear(queue);
}

}  // namespace kvd
