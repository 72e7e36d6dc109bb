/*
 * Builds a push button owned by the parent. A non-empty picture name such as "exit" becomes the
 * resource ":/pictures/exit.svg", shown at 22 by 22 pixels.
 */
#include "windows/controls/Buttons.h"

#include <QIcon>

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, const QString& hint,
                        const QString& picture)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->setCursor(Qt::PointingHandCursor);
    if (!picture.isEmpty()) {
        button->setIcon(QIcon(QStringLiteral(":/pictures/%1.svg").arg(picture)));
        button->setIconSize(QSize(22, 22));
    }
    return button;
}
