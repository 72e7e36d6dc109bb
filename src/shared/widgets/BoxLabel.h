#pragma once

#include <QPoint>
#include <QString>

class QLabel;
class QWidget;

// The one-line blue text of the program's boxes, slightly raised, growing with its text.
QLabel* makeBoxLabel(QWidget* parent, const QString& family, bool bold, QPoint at);
