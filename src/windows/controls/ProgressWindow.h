#pragma once

#include "shared/WorkProgress.h"

#include <QObject>
#include <memory>

class QProgressDialog;

// Shows the progress of a long operation in a dialog in the program's style, keeping the windows
// repainted meanwhile. While it is shown, what the user types or clicks reaches no window under it
// and is dropped: the operation's windows must not change under it. Installed as the program's
// display while it lives.
class ProgressWindow : public QObject, public WorkProgress::Display {
public:
    explicit ProgressWindow(int delayMs = 500);
    ~ProgressWindow() override;

    void show(const QString& text, qint64 done, qint64 total) override;
    void finish() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<QProgressDialog> m_dialog;
};
