// A widget that stands for one of the program's window targets and hands its
// size, paint and mouse events to the target's procedure.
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
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void SendMouse(uint32_t msg, QMouseEvent* event);
    QtPlatform& platform_;
    int target_;
};

}  // namespace kvd
