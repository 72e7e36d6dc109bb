#pragma once

#include "Desktop.h"

class MessageBox;
class QuestionBox;

// The real desktop: Qt's message boxes and file dialogs, the program's own boxes, the primary
// screen, the system beep.
class QtDesktop : public Desktop {
public:
    // The program's own boxes, created with the other windows at start-up.
    void useBoxes(MessageBox& message, QuestionBox& question);

    void showMessage(const QString& text) override;
    void showError(const QString& text) override;
    bool runOpenDialog(FileDialogSettings& dialog) override;
    bool runSaveDialog(FileDialogSettings& dialog) override;
    void showMessageBox(const QString& text) override;
    QString askQuestion(const QString& text) override;
    void beep() override;
    QSize screenSize() const override;
    QString programFolder() const override;

private:
    MessageBox* m_message = nullptr;
    QuestionBox* m_question = nullptr;
};
