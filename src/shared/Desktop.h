#pragma once

#include "shared/DataFolder.h"

#include <QSize>
#include <QString>

// An open or save dialog as the program keeps it: what it shows, and the file name it remembers
// from one use to the next.
struct FileDialogSettings {
    QString title;
    QString filter; // "Description|*.ext", several such pairs joined by "|"
    QString defaultExtension;
    QString fileName;
    int selectedFilter = 0;        // which pair the user chose
    bool confirmOverwrite = false; // a save dialog asks before an existing file is replaced
};

// Everything that waits for the user or asks the platform. The program talks to the real
// desktop; tests script the answers and read back what was shown.
class Desktop {
public:
    virtual ~Desktop() = default;

    // The standard message dialog: caption "Ruzoda", the text, one OK button, no icon.
    void showMessage(const QString& text)
    {
        waited();
        presentMessage(text);
    }
    // The error box: caption "Ruzoda", error icon, the text completed by errorBoxText().
    void showError(const QString& text)
    {
        waited();
        presentError(text);
    }
    // The standard message dialog about a file the program has just written: the text, "OK", and
    // a button that opens the folder holding `path` in the desktop's file manager.
    void showFileWritten(const QString& text, const QString& path)
    {
        waited();
        presentFileWritten(text, path);
    }
    // True when a file was chosen, which is then in dialog.fileName; false when cancelled.
    bool runOpenDialog(FileDialogSettings& dialog)
    {
        waited();
        return presentOpenDialog(dialog);
    }
    bool runSaveDialog(FileDialogSettings& dialog)
    {
        waited();
        return presentSaveDialog(dialog);
    }
    // A folder instead of a file: true when one was chosen, which is then in dialog.fileName.
    bool runFolderDialog(FileDialogSettings& dialog)
    {
        waited();
        return presentFolderDialog(dialog);
    }
    // The program's own boxes: a one-line message with "&OK" and a beep, and a question answered
    // "S" ("&Sim") or "N" (anything else).
    void showMessageBox(const QString& text)
    {
        waited();
        presentMessageBox(text);
    }
    QString askQuestion(const QString& text)
    {
        waited();
        return presentQuestion(text);
    }
    // How many times the program has waited for the user: every message, box and dialog counts.
    int waits() const { return m_waits; }

    virtual void beep() = 0;
    virtual QSize screenSize() const = 0;
    // Where the data files of this run are kept.
    virtual DataFolder dataFolder() const = 0;

protected:
    virtual void presentMessage(const QString& text) = 0;
    virtual void presentError(const QString& text) = 0;
    virtual void presentFileWritten(const QString& text, const QString& path) = 0;
    virtual bool presentOpenDialog(FileDialogSettings& dialog) = 0;
    virtual bool presentSaveDialog(FileDialogSettings& dialog) = 0;
    virtual bool presentFolderDialog(FileDialogSettings& dialog) = 0;
    virtual void presentMessageBox(const QString& text) = 0;
    virtual QString presentQuestion(const QString& text) = 0;

private:
    void waited() { ++m_waits; }

    int m_waits = 0;
};

// An error's text as the error box shows it: a full stop is added when the last character's
// code is above that of the full stop, and a text that was not a number or a date is followed
// by a last line that says in Portuguese what to type instead.
QString errorBoxText(const QString& text);
// An error's own text, completed as above, followed by a further line (a file and line number,
// what the user can do about it).
QString withFollowingLine(const QString& text, const QString& line);
