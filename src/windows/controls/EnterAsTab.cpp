/*
 * Turns Enter in a data-entry window into a focus move or a button press. A filter is installed on
 * each widget the window holds at that moment. Buttons are clicked; edits, combo boxes, item views
 * and tab bars pass the focus along the focus chain; any other control gets the key as usual.
 */
#include "windows/controls/EnterAsTab.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabBar>

namespace {

bool takesTabFocus(const QWidget* widget, const QWidget* window)
{
    // A candidate must be in the same window, visible, enabled and take Tab focus, and must have
    // no focus proxy.
    return widget->window() == window && widget->isVisible() && widget->isEnabled()
           && (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy();
}

} // namespace

void EnterAsTab::install(QWidget* window)
{
    // The filter is owned by the window. Controls added after this call are not watched.
    auto* filter = new EnterAsTab(window);
    for (QWidget* control : window->findChildren<QWidget*>())
        control->installEventFilter(filter);
}

void EnterAsTab::focusNextControl(QWidget* from)
{
    const QWidget* window = from->window();
    // The walk goes once round the chain; when nothing qualifies it comes back to `from` and the
    // focus stays put.
    for (QWidget* next = from->nextInFocusChain(); next != from; next = next->nextInFocusChain()) {
        if (takesTabFocus(next, window)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool EnterAsTab::eventFilter(QObject* watched, QEvent* event)
{
    // Only presses are acted on; releases and other events pass.
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Ctrl+Enter is a window's own command (taking a suggestion), not a move.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->modifiers() & Qt::ControlModifier)
        return false;
    auto* control = qobject_cast<QWidget*>(watched);
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->click();
        // Returning true consumes the key, so the control never sees it.
        return true;
    }
    if (qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control)
        || qobject_cast<QAbstractItemView*>(control) || qobject_cast<QTabBar*>(control)) {
        focusNextControl(control);
        return true;
    }
    return false;
}
