#include "app/qt/TargetWidget.h"

#include <QCloseEvent>
#include <QPainter>
#include <QResizeEvent>

#include "app/qt/QtPlatform.h"

namespace kvd {

TargetWidget::TargetWidget(QtPlatform& platform, int target, QWidget* parent)
    : QWidget(parent), platform_(platform), target_(target)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TargetWidget::resizeEvent(QResizeEvent* event)
{
    const QSize s = event->size();
    platform_.Send(target_, WM_SIZE, 0, (s.width() & 0xFFFF) | (static_cast<intptr_t>(s.height()) << 16));
}

void TargetWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    platform_.BeginPaint(target_, &painter);
    platform_.Send(target_, WM_PAINT, 0, 0);
    platform_.EndPaint();
}

void TargetWidget::closeEvent(QCloseEvent* event)
{
    // Closing the frame ends the program the way the quit message does.
    event->ignore();
    platform_.PostQuit();
}

}  // namespace kvd
