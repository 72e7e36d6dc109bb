#pragma once

#include <QString>

class QLineEdit;

// The text with its letters in capitals, as the data-entry windows store names and brands.
QString inCapitals(QString text);

// Letters typed into or set in `edit` become capitals.
void makeUpperCase(QLineEdit* edit);
