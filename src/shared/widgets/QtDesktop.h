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

    void beep() override;
    QSize screenSize() const override;
    QString programFolder() const override;

protected:
    void presentMessage(const QString& text) override;
    void presentError(const QString& text) override;
    bool presentOpenDialog(FileDialogSettings& dialog) override;
    bool presentSaveDialog(FileDialogSettings& dialog) override;
    void presentMessageBox(const QString& text) override;
    QString presentQuestion(const QString& text) override;

private:
    MessageBox* m_message = nullptr;
    QuestionBox* m_question = nullptr;
};
