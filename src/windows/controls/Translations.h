#pragma once

class QCoreApplication;

// Qt's own texts (file dialog, message box and print dialog, command-line help) in Brazilian
// Portuguese, whatever the system's language: the whole program speaks it. Qt's catalogue is
// completed with the few texts of its dialogs it lacks.
void useBrazilianPortuguese(QCoreApplication& app);
