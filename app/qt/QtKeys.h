// Qt's key events as the line subsystem's key events.
#pragma once

#include "line/KeyEvent.h"

class QKeyEvent;

namespace kvd {

KeyEvent KeyEventOf(const QKeyEvent& event, bool release);

}  // namespace kvd
