/*
 * Sets the program-wide widget style, font and style sheet.
 */
#include "windows/controls/VisualStyle.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QStyleFactory>

void applyVisualStyle(QApplication& app)
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    QApplication::setFont(font);
    QFile sheet(QStringLiteral(":/style/ruzoda.qss"));
    // A sheet that cannot be opened is skipped without an error, leaving the plain Fusion look
    // under the Arial font.
    if (sheet.open(QIODevice::ReadOnly))
        app.setStyleSheet(QString::fromUtf8(sheet.readAll()));
}
