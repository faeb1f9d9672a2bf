// The lock-key state from the X server, kept apart from Qt's headers.
#pragma once

struct _XDisplay;

namespace kvd {

bool X11NumLockOn(_XDisplay* display);

}  // namespace kvd
