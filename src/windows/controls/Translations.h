#pragma once

class QCoreApplication;

// Qt's own texts (file dialog, message box and print dialog buttons, command-line help) in
// Brazilian Portuguese, whatever the system's language: the whole program speaks it.
void useBrazilianPortuguese(QCoreApplication& app);
