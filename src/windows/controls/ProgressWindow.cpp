#include "windows/controls/ProgressWindow.h"

#include <QApplication>
#include <QProgressDialog>
#include <QWindow>

ProgressWindow::ProgressWindow(int delayMs)
{
    WorkProgress::setDisplay(this, delayMs);
}

ProgressWindow::~ProgressWindow()
{
    WorkProgress::setDisplay(nullptr);
    if (m_dialog)
        qApp->removeEventFilter(this);
}

void ProgressWindow::show(const QString& text, qint64 done, qint64 total)
{
    if (!m_dialog) {
        m_dialog = std::make_unique<QProgressDialog>();
        m_dialog->setObjectName(QStringLiteral("workProgress"));
        m_dialog->setWindowTitle(QStringLiteral("Ruzoda"));
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->setCancelButton(nullptr);
        m_dialog->setMinimumDuration(0);
        // A step that reaches its end does not close it: the operation goes on to its next step.
        m_dialog->setAutoReset(false);
        m_dialog->setAutoClose(false);
        // Taking the activation would end an edit open in a cell in the middle of the work.
        m_dialog->setAttribute(Qt::WA_ShowWithoutActivating);
        m_dialog->setMinimumWidth(360);
        qApp->installEventFilter(this);
        m_dialog->show();
    }
    m_dialog->setLabelText(text);
    m_dialog->setMaximum(int(std::min<qint64>(total, INT_MAX)));
    m_dialog->setValue(int(std::min<qint64>(done, INT_MAX)));
    QCoreApplication::processEvents();
}

// What was typed or clicked meanwhile is read and dropped before the windows take input again.
void ProgressWindow::finish()
{
    QCoreApplication::processEvents();
    qApp->removeEventFilter(this);
    m_dialog.reset();
}

namespace {

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

// A box or a dialog opened over the progress, or a popup of it, answers as usual.
bool isOverTheProgress(QObject* target, const QWidget* progress)
{
    QWidget* over = QApplication::activePopupWidget();
    if (!over)
        over = QApplication::activeModalWidget();
    if (!over || over == progress)
        return false;
    if (auto* window = qobject_cast<QWindow*>(target))
        return window == over->windowHandle();
    auto* widget = qobject_cast<QWidget*>(target);
    return widget && widget->window() == over;
}

} // namespace

bool ProgressWindow::eventFilter(QObject* watched, QEvent* event)
{
    return isInput(event->type()) && !isOverTheProgress(watched, m_dialog.get());
}
