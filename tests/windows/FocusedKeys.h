#pragma once

#include <QApplication>
#include <QDialog>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <functional>

// Keys typed as the keyboard types them: into whatever control has the focus.

inline QString focused()
{
    QWidget* widget = QApplication::focusWidget();
    return widget ? widget->objectName() : QString();
}

inline void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
}

inline void type(const QString& text)
{
    QTest::keyClicks(QApplication::focusWidget(), text);
}

// Replaces the focused edit's text as a user does: select everything, then type.
inline void retype(const QString& text)
{
    press(Qt::Key_A, Qt::ControlModifier);
    type(text);
}

inline void click(QWidget* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// Shows `window` modally and runs `steps` while it is open and active; true when the steps closed
// it. A window the steps left open is closed, so that a failed check reports instead of hanging.
inline bool whileShown(QDialog& window, const std::function<void()>& steps)
{
    bool closed = false;
    QTimer::singleShot(0, &window, [&] {
        const auto guard = qScopeGuard([&] {
            closed = !window.isVisible();
            window.done(QDialog::Rejected);
        });
        QVERIFY(QTest::qWaitForWindowActive(&window));
        steps();
    });
    window.exec();
    return closed;
}
