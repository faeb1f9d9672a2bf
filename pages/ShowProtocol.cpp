/*
 * Hands a play request over through the shared file name and a posted message.
 */
#include "pages/ShowProtocol.h"

#include "pages/ProtocolCommand.h"
#include "pages/ProtocolRecorder.h"

namespace kvd {

void ShowProtocol(const std::string& fileName)
{
    ProtocolFileName() = fileName;
    Plat().Post(TGT_MAIN_CLIENT, WM_PLAY_PROTOCOL);
}

int PlayRequestedProtocol()
{
    // Even a refused Stop leaves the recorder Idle, which Play requires.
    ProtocolCommand(PROT_STOP, "");
    const std::string fileName = ProtocolFileName();
    return ProtocolCommand(PROT_PLAY, fileName);
}

}  // namespace kvd
