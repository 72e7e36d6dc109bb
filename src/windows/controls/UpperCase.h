#pragma once

class QLineEdit;

// Letters typed into or set in `edit` become capitals.
void makeUpperCase(QLineEdit* edit);
