// A frame window of the program: closing it asks its procedure, as the
// close message does.
#pragma once

#include <QMainWindow>

namespace kvd {

class QtPlatform;

class QtFrameWindow : public QMainWindow {
public:
    QtFrameWindow(QtPlatform& platform, int target);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QtPlatform& platform_;
    int target_;
};

}  // namespace kvd
