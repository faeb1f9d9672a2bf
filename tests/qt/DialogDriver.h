// Drives the program's modal dialogs as a user would: a step waits until the
// dialog with its title is the active modal one, then types and clicks.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <functional>

namespace kvd::test {

// Runs step once a modal dialog titled title is active; a dialog that never
// comes leaves the step unrun, and the watchdog below ends the wait.
inline void WhenDialog(const QString& title, std::function<void(QDialog*)> step)
{
    auto* timer = new QTimer(qApp);
    timer->setObjectName("kvd-dialog-step");
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, title, step] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog->windowTitle() != title || !dialog->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        step(dialog);
    });
    timer->start();
}

// Steps whose dialog never came must not run in a later test.
inline void DropDialogSteps()
{
    for (QTimer* t : qApp->findChildren<QTimer*>("kvd-dialog-step")) delete t;
}

// Closes every modal dialog left open after ms, so that a failed step ends the test.
inline QTimer* DialogWatchdog(int ms)
{
    auto* timer = new QTimer;
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, [] {
        for (int n = 0; n < 20; ++n) {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d) return;
            ADD_FAILURE() << "dialog left open: " << d->windowTitle().toStdString();
            d->done(QDialog::Rejected);  // a message box without a cancel button ignores reject()
            QApplication::processEvents();
        }
    });
    timer->start(ms);
    return timer;
}

template <typename W>
W* Control(QWidget* dialog, int id)
{
    W* w = dialog->findChild<W*>(QString("c%1").arg(id));
    EXPECT_NE(w, nullptr) << "control " << id;
    return w;
}

inline void Click(QWidget* dialog, int buttonId)
{
    QTest::mouseClick(Control<QAbstractButton>(dialog, buttonId), Qt::LeftButton);
}

// Replaces an entry field's text by typing.
inline void Type(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

inline void Type(QWidget* dialog, int entryId, const QString& text) { Type(Control<QLineEdit>(dialog, entryId), text); }

inline void TypeNumber(QWidget* dialog, int spinId, int value)
{
    auto* spin = Control<QSpinBox>(dialog, spinId);
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(spin, QString::number(value));
}

inline void Toggle(QWidget* dialog, int checkId)
{
    QTest::keyClick(Control<QAbstractButton>(dialog, checkId), Qt::Key_Space);
}

inline void ClickTab(QWidget* dialog, int tabsId, int index)
{
    auto* tabs = Control<QTabBar>(dialog, tabsId);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
}

inline void ClickRow(QWidget* dialog, int listId, int row)
{
    auto* list = Control<QListWidget>(dialog, listId);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

}  // namespace kvd::test
