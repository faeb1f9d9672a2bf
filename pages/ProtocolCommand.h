// The one entry point of the protocol recorder.
#pragma once

#include <string>

namespace kvd {

// Runs a recorder operation (ProtocolOperation) and returns its result
// (ProtocolResult). A refused operation leaves the recorder Idle, whatever it
// was doing; Play of a missing file is not a refusal and changes nothing.
int ProtocolCommand(int operation, const std::string& fileName);

}  // namespace kvd
