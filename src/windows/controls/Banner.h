#pragma once

#include <QString>

class QWidget;

// The program's banner across the top of a window, with the window's title on its right when it
// has one. The caller places it.
QWidget* makeBanner(QWidget* parent, const QString& title = {});
