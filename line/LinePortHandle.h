// The port handle of the line object; 0 while no port is open.
#pragma once

namespace kvd {

extern int g_linePortHandle;

}  // namespace kvd
