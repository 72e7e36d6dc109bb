/*
 * Installs the filter on the window and on all its descendants, not only its direct children.
 */
#include "windows/controls/WindowEvents.h"

#include <QWidget>

void filterWindowEvents(QWidget& window, QObject& filter)
{
    window.installEventFilter(&filter);
    for (QWidget* control : window.findChildren<QWidget*>())
        control->installEventFilter(&filter);
}
