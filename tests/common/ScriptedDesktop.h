#pragma once

#include "shared/Desktop.h"

#include <QStringList>
#include <functional>
#include <optional>

// A desktop for tests: records what the program showed and answers from queues.
class ScriptedDesktop : public Desktop {
public:
    QStringList messages;
    QStringList filesWritten; // the paths of the messages about files written
    QStringList errors;       // as the error box shows them
    int beeps = 0;
    QSize screen{1024, 768};
    QString folder; // the data folder
    // The next file chosen in an open or save dialog; nullopt (or an empty queue) cancels.
    QList<std::optional<QString>> openAnswers;
    QList<std::optional<QString>> saveAnswers;
    QList<std::optional<QString>> folderAnswers;
    QList<FileDialogSettings> dialogsShown;
    QStringList messageBoxes;
    QStringList questions;
    QStringList answers; // the next answers to questions; "N" when empty
    // Runs while a message, or an open or save dialog, is on the screen.
    std::function<void(const QString&)> whileMessageShown;
    std::function<void(const FileDialogSettings&)> whileFileDialogShown;

    void beep() override { ++beeps; }
    QSize screenSize() const override { return screen; }
    DataFolder dataFolder() const override { return DataFolder(folder); }

protected:
    void presentMessage(const QString& text) override
    {
        messages.append(text);
        if (whileMessageShown)
            whileMessageShown(text);
    }
    void presentError(const QString& text) override { errors.append(errorBoxText(text)); }
    void presentFileWritten(const QString& text, const QString& path) override
    {
        filesWritten.append(path);
        presentMessage(text);
    }
    bool presentOpenDialog(FileDialogSettings& dialog) override { return answer(dialog, openAnswers); }
    bool presentSaveDialog(FileDialogSettings& dialog) override { return answer(dialog, saveAnswers); }
    bool presentFolderDialog(FileDialogSettings& dialog) override { return answer(dialog, folderAnswers); }
    void presentMessageBox(const QString& text) override
    {
        messageBoxes.append(text);
        ++beeps;
    }
    QString presentQuestion(const QString& text) override
    {
        questions.append(text);
        return answers.isEmpty() ? QStringLiteral("N") : answers.takeFirst();
    }

private:
    bool answer(FileDialogSettings& dialog, QList<std::optional<QString>>& answers)
    {
        dialogsShown.append(dialog);
        if (whileFileDialogShown)
            whileFileDialogShown(dialog);
        const std::optional<QString> chosen = answers.isEmpty() ? std::nullopt : answers.takeFirst();
        if (chosen)
            dialog.fileName = *chosen;
        return chosen.has_value();
    }
};
