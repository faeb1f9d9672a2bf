// A widget that stands for one of the program's window targets and hands its
// size, paint and close events to the target's procedure.
#pragma once

#include <QWidget>

namespace kvd {

class QtPlatform;

class TargetWidget : public QWidget {
public:
    TargetWidget(QtPlatform& platform, int target, QWidget* parent);
    int target() const { return target_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QtPlatform& platform_;
    int target_;
};

}  // namespace kvd
