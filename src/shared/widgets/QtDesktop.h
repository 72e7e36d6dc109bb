#pragma once

#include "Desktop.h"

// The real desktop: Qt's message boxes and file dialogs, the primary screen, the system beep.
class QtDesktop : public Desktop {
public:
    void showMessage(const QString& text) override;
    void showError(const QString& text) override;
    bool runOpenDialog(FileDialogSettings& dialog) override;
    bool runSaveDialog(FileDialogSettings& dialog) override;
    void beep() override;
    QSize screenSize() const override;
    QString programFolder() const override;
};
