#pragma once

class QApplication;

// Qt's own texts (file dialog, message box and print dialog buttons) in Brazilian Portuguese,
// whatever the system's language: the whole program speaks it.
void useBrazilianPortuguese(QApplication& app);
