/*
 * Translates a widget's Qt events into program messages and sends them through the platform. Size,
 * paint and mouse messages go to the widget's own target, keys to the main window.
 */
#include "app/qt/TargetWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

#include "app/qt/QtKeys.h"
#include "app/qt/QtPlatform.h"

namespace kvd {

TargetWidget::TargetWidget(QtPlatform& platform, int target, QWidget* parent)
    : QWidget(parent), platform_(platform), target_(target)
{
    // Only the main client takes the focus by click or tab.
    if (target == TGT_MAIN_CLIENT) setFocusPolicy(Qt::StrongFocus);
}

void TargetWidget::resizeEvent(QResizeEvent* event)
{
    const QSize s = event->size();
    // Width sits in the low 16 bits, height above: 640 by 480 gives 480 * 65536 + 640 = 31457920.
    platform_.Send(target_, WM_SIZE, 0, (s.width() & 0xFFFF) | (static_cast<intptr_t>(s.height()) << 16));
}

void TargetWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    platform_.BeginPaint(target_, &painter);
    platform_.Send(target_, WM_PAINT, 0, 0);
    // Must run before the local painter is destroyed.
    platform_.EndPaint();
}

void TargetWidget::SendMouse(uint32_t msg, QMouseEvent* event)
{
    // The program's windows count y upwards from their lower edge.
    const QPoint p = event->position().toPoint();
    // In a widget 100 pels high, Qt's row 99 becomes 0 and row 0 becomes 99.
    platform_.Send(target_, msg, MousePos(p.x(), height() - 1 - p.y()), 0);
}

void TargetWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) SendMouse(WM_BUTTON1DOWN, event);
    if (event->button() == Qt::RightButton) SendMouse(WM_BUTTON2DOWN, event);
}

void TargetWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) SendMouse(WM_BUTTON1UP, event);
    if (event->button() == Qt::RightButton) SendMouse(WM_BUTTON2UP, event);
}

void TargetWidget::mouseMoveEvent(QMouseEvent* event) { SendMouse(WM_MOUSEMOVE, event); }

void TargetWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) SendMouse(WM_BUTTON1DBLCLK, event);
}

}  // namespace kvd

namespace kvd {

// Keys go to the main window, wherever in it the focus is.
void TargetWidget::keyPressEvent(QKeyEvent* event)
{
    // Lives only during this call, so the receiver must not keep its address.
    KeyEvent key = KeyEventOf(*event, false);
    platform_.Send(TGT_MAIN_CLIENT, WM_CHAR, reinterpret_cast<intptr_t>(&key), 0);
}

void TargetWidget::keyReleaseEvent(QKeyEvent* event)
{
    // A held key makes Qt report releases between repeats; only the real one is passed on.
    if (event->isAutoRepeat()) return;
    KeyEvent key = KeyEventOf(*event, true);
    platform_.Send(TGT_MAIN_CLIENT, WM_CHAR, reinterpret_cast<intptr_t>(&key), 0);
}

}  // namespace kvd
