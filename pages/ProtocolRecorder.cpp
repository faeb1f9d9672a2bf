/*
 * Holds the process-wide recorder state; the file name lives in the system settings instead.
 */
#include "pages/ProtocolRecorder.h"

#include "settings/SystemSettings.h"

namespace kvd {

ProtocolRecorder& Recorder()
{
    static ProtocolRecorder recorder;
    return recorder;
}

std::string& ProtocolFileName() { return Sys().fileMasks[MASK_PROTOCOL_FILE]; }

}  // namespace kvd
