/*
 * Builds the boxes' one-line label: a 12-pixel font of the given family, blue on a transparent
 * background, with an unblurred white shadow one pixel down and right that makes it look raised.
 */
#include "shared/widgets/BoxLabel.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>

QLabel* makeBoxLabel(QWidget* parent, const QString& family, bool bold, QPoint at)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("Frase"));
    QFont font(family);
    font.setPixelSize(12);
    font.setBold(bold);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: #1f4fa8; background: transparent;"));
    label->setWordWrap(false);
    auto* raised = new QGraphicsDropShadowEffect(label);
    raised->setBlurRadius(0);
    raised->setOffset(1, 1);
    raised->setColor(QColor(255, 255, 255));
    label->setGraphicsEffect(raised);
    label->move(at);
    return label;
}
