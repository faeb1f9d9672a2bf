#include "app/qt/QtFrameWindow.h"

#include <QCloseEvent>

#include "app/qt/QtPlatform.h"

namespace kvd {

QtFrameWindow::QtFrameWindow(QtPlatform& platform, int target) : platform_(platform), target_(target) {}

void QtFrameWindow::closeEvent(QCloseEvent* event)
{
    // The window goes when the program's shutdown destroys it.
    event->ignore();
    platform_.Send(target_, WM_CLOSE, 0, 0);
}

}  // namespace kvd
