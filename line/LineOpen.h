// Whether the line is open: exactly while its port handle is not 0.
#pragma once

namespace kvd {

bool LineIsOpen();
// The line wants its polls: it is open, or its network connection is being made.
bool LineWantsPolls();

}  // namespace kvd
