#pragma once

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <functional>

// Runs `action` on the modal dialog that the code under test shows next, once it is the active
// window. The dialog is closed afterwards whatever happened, so a failed check reports instead of
// hanging the test.
inline void whenModal(const std::function<void(QDialog&)>& action)
{
    QTimer::singleShot(0, qApp, [action] {
        const QPointer dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        const auto close = qScopeGuard([dialog] {
            if (dialog && dialog->isVisible())
                dialog->reject();
        });
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        action(*dialog);
    });
}

// Types `key` into the window of `dialog` as the keyboard would: the focused control gets it.
inline void press(QDialog& dialog, QKeyCombination key)
{
    QTest::keyClick(dialog.windowHandle(), key.key(), key.keyboardModifiers());
}

// Runs `keys` in `dialog`; a message box that they open over it is read, answered with Escape and
// its text returned (empty when none opened).
inline QString boxOpenedBy(QDialog& dialog, const std::function<void()>& keys)
{
    QString text;
    // Checked whenever the event loop is idle, the nested loop of the box included.
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, &dialog, [&dialog, &text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box == &dialog || !box->isVisible())
            return;
        text = box->text();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    watch.start();
    keys();
    return text;
}
