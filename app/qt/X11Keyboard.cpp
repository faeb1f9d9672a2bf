#include "app/qt/X11Keyboard.h"

#include <X11/XKBlib.h>

namespace kvd {

bool X11NumLockOn(_XDisplay* display)
{
    unsigned int indicators = 0;
    if (XkbGetIndicatorState(display, XkbUseCoreKbd, &indicators) != Success) return false;
    return (indicators & 0x02) != 0;  // the second indicator is num lock
}

}  // namespace kvd
