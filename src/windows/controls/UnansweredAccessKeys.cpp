#include "windows/controls/UnansweredAccessKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

UnansweredAccessKeys::UnansweredAccessKeys()
{
    qApp->installEventFilter(this);
}

// A key press reaches a control only when no access key took it. A menu keeps its own letters.
bool UnansweredAccessKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || qobject_cast<QMenu*>(watched))
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    return modifiers.testFlag(Qt::AltModifier) && !(modifiers & (Qt::ControlModifier | Qt::MetaModifier))
           && !key->text().isEmpty() && key->text().front().isPrint();
}
