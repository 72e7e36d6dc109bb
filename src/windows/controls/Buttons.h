#pragma once

#include <QPushButton>

// A push button as the program's windows use it: named for tests, captioned, with its hint as a
// tooltip and a status-bar tip, an optional picture, and the hand cursor.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, const QString& hint = {},
                        const QString& picture = {});
