#include "windows/controls/FocusMoves.h"

#include "shared/AppError.h"
#include "shared/Desktop.h"
#include "shared/ErrorGuard.h"
#include "windows/controls/BoundControl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QScopeGuard>
#include <QSet>
#include <QShortcutEvent>

namespace {

bool isUserMove(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason
           || reason == Qt::ShortcutFocusReason;
}

} // namespace

FocusMoves::FocusMoves(QWidget& window, Desktop& desktop) : QObject(&window), m_window(window), m_desktop(desktop) {}

void FocusMoves::watchControls()
{
    for (QWidget* control : m_window.findChildren<QWidget*>())
        control->installEventFilter(this);
}

bool FocusMoves::eventFilter(QObject* watched, QEvent* event)
{
    if (m_moving)
        return watchesWindowsOpening(watched, event);
    switch (event->type()) {
    case QEvent::FocusOut:
        focusLeft(static_cast<QWidget*>(watched), static_cast<QFocusEvent*>(event)->reason());
        break;
    case QEvent::MouseButtonPress:
        // Reaches its control once the move it started is over, and not at all after an error,
        // a box or a window.
        return std::exchange(m_pressPending, false) && !m_lastMoveClean;
    case QEvent::Shortcut:
        // A shared access key is left to the button itself, which only takes the focus.
        if (auto* button = qobject_cast<QAbstractButton*>(watched);
            button && !static_cast<QShortcutEvent*>(event)->isAmbiguous())
            return pressByAccessKey(button);
        break;
    default:
        break;
    }
    return false;
}

// While a move runs, a window shown (a box, another window) keeps its button from being pressed.
bool FocusMoves::watchesWindowsOpening(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()
        && watched != &m_window)
        m_windowOpened = true;
    return false;
}

void FocusMoves::focusLeft(QWidget* control, Qt::FocusReason reason)
{
    QWidget* target = QApplication::focusWidget();
    if (!isUserMove(reason) || !target || target == control || target->window() != &m_window)
        return;
    m_lastMoveClean = leaveFor(control, target, [&] { return move(control, target); });
    m_pressPending = reason == Qt::MouseFocusReason;
}

void FocusMoves::abandonsOnPress(QAbstractButton* button)
{
    m_abandoning.insert(button);
}

// Leaving `control` for `button` drops what was typed when the button abandons; otherwise it
// takes `steps`. True when the button may be pressed.
bool FocusMoves::leaveFor(QWidget* control, const QWidget* button, const std::function<bool()>& steps)
{
    if (!m_abandoning.contains(button))
        return steps();
    if (auto* bound = dynamic_cast<BoundControl*>(control))
        bound->dropUnwrittenText();
    return true;
}

// The focused control is left where it is, then the button is pressed; the focus stays.
bool FocusMoves::pressByAccessKey(QAbstractButton* button)
{
    QWidget* focused = QApplication::focusWidget();
    const bool left = !focused || focused == button || focused->window() != &m_window || leaveFor(focused, button, [&] {
        return runSteps([&] {
            QWidget* named = nullptr;
            return leaveSteps(focused, named);
        });
    });
    if (left && button->isEnabled() && button->isVisible())
        button->click();
    return true;
}

bool FocusMoves::runSteps(const std::function<bool()>& steps)
{
    m_moving = true;
    m_windowOpened = false;
    qApp->installEventFilter(this);
    const auto done = qScopeGuard([this] {
        qApp->removeEventFilter(this);
        m_moving = false;
    });
    const int shownBefore = m_desktop.waits();
    const bool clean = steps();
    return clean && !m_windowOpened && m_desktop.waits() == shownBefore;
}

bool FocusMoves::move(QWidget* from, QWidget* to)
{
    return runSteps([&] {
        QWidget* named = nullptr;
        if (!leaveSteps(from, named))
            return false;
        bool clean = true;
        QWidget* target = named ? named : to;
        QSet<QWidget*> entered;
        while (!entered.contains(target)) {
            entered.insert(target);
            QWidget* named = runHandler(m_enter, target, clean);
            if (!named)
                break;
            target = named;
        }
        // Where no handler named a control, the focus stays where the user, or a handler's own
        // step (a window that gave a button the focus as it closed), put it.
        if (target != to && QApplication::focusWidget() != target)
            target->setFocus(Qt::OtherFocusReason);
        return clean;
    });
}

bool FocusMoves::leaveForClosing(QWidget* control)
{
    auto* bound = dynamic_cast<BoundControl*>(control);
    if (bound && bound->hasUnwrittenText()) {
        try {
            bound->writeToField();
        } catch (const AppError&) {
            bound->dropUnwrittenText();
            return true;
        }
    }
    QWidget* named = nullptr;
    return leaveSteps(control, named);
}

bool FocusMoves::leaveSteps(QWidget* control, QWidget*& named)
{
    bool clean = writeText(control);
    if (clean)
        named = runHandler(m_leave, control, clean);
    if (!clean)
        control->setFocus(Qt::OtherFocusReason);
    return clean;
}

bool FocusMoves::writeText(QWidget* control)
{
    auto* bound = dynamic_cast<BoundControl*>(control);
    return !bound || runGuarded(m_desktop, [bound] { bound->writeToField(); });
}

QWidget* FocusMoves::runHandler(const QHash<QWidget*, Handler>& handlers, QWidget* control, bool& clean)
{
    const auto handler = handlers.constFind(control);
    if (handler == handlers.cend())
        return nullptr;
    QWidget* named = nullptr;
    clean = runGuarded(m_desktop, [&] { named = (*handler)(); }) && clean;
    return named;
}
