#pragma once

#include "shared/Desktop.h"

#include <QCoreApplication>

class MessageBox;
class QuestionBox;

// The real desktop: Qt's message boxes and file dialogs, the program's own boxes, the primary
// screen, the system beep, and the data folder chosen at start-up.
class QtDesktop : public Desktop {
public:
    // Without a folder given, the data folder is the one chosen beside the program or for the user.
    explicit QtDesktop(DataFolder dataFolder = DataFolder::choose(QCoreApplication::applicationDirPath(), {}));

    // The program's own boxes, created with the other windows at start-up.
    void useBoxes(MessageBox& message, QuestionBox& question);

    void beep() override;
    QSize screenSize() const override;
    DataFolder dataFolder() const override { return m_dataFolder; }

protected:
    void presentMessage(const QString& text) override;
    void presentError(const QString& text) override;
    void presentFileWritten(const QString& text, const QString& path) override;
    bool presentOpenDialog(FileDialogSettings& dialog) override;
    bool presentSaveDialog(FileDialogSettings& dialog) override;
    bool presentFolderDialog(FileDialogSettings& dialog) override;
    void presentMessageBox(const QString& text) override;
    QString presentQuestion(const QString& text) override;

private:
    DataFolder m_dataFolder;
    MessageBox* m_message = nullptr;
    QuestionBox* m_question = nullptr;
};
