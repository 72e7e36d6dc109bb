/*
 * Presents the desktop's messages, dialogs and beeps with Qt widgets. Plain messages, errors and
 * file-written notices go through showBox, a QMessageBox kept on top. Open, save and folder
 * choices go to runFileDialog and runFolderDialog. presentMessageBox and presentQuestion use the
 * program's own boxes handed over by useBoxes, which must have run before either.
 */
#include "shared/widgets/QtDesktop.h"

#include "shared/widgets/FileDialog.h"
#include "shared/widgets/MessageBox.h"
#include "shared/widgets/QuestionBox.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

namespace {

const QString caption = QStringLiteral("Ruzoda");

// Centred on the screen, and kept above the window the user is working in even when that window
// stays on top of the others (the proposal editor): otherwise a window manager may stack the box
// beneath it. A further button, when named, stands beside "OK": true when the user chose it.
bool showBox(QMessageBox::Icon icon, const QString& text, const QString& furtherButton = {})
{
    // An open modal dialog becomes the parent, so the box stacks above it; otherwise the active
    // window, which may be none.
    QWidget* over = QApplication::activeModalWidget();
    QMessageBox box(icon, caption, text, QMessageBox::Ok, over ? over : QApplication::activeWindow());
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    QPushButton* further = furtherButton.isEmpty() ? nullptr : box.addButton(furtherButton, QMessageBox::ActionRole);
    box.setDefaultButton(QMessageBox::Ok);
    box.adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        box.move(screen->geometry().center() - box.rect().center());
    box.exec();
    // False both when there is no further button and when OK or the close box ended the dialog.
    return further && box.clickedButton() == further;
}

} // namespace

QtDesktop::QtDesktop(DataFolder dataFolder) : m_dataFolder(std::move(dataFolder)) {}

void QtDesktop::presentMessage(const QString& text)
{
    showBox(QMessageBox::NoIcon, text);
}

void QtDesktop::presentError(const QString& text)
{
    showBox(QMessageBox::Critical, errorBoxText(text));
}

void QtDesktop::presentFileWritten(const QString& text, const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    // The folder is opened only when the user chose the further button, and a failure to open it
    // is reported as an error.
    if (showBox(QMessageBox::NoIcon, text, QStringLiteral("Abrir a &Pasta"))
        && !QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        showError(QStringLiteral("Não foi possível abrir a pasta %1").arg(QDir::toNativeSeparators(folder)));
}

bool QtDesktop::presentOpenDialog(FileDialogSettings& dialog)
{
    return runFileDialog(dialog, QFileDialog::AcceptOpen);
}

bool QtDesktop::presentSaveDialog(FileDialogSettings& dialog)
{
    return runFileDialog(dialog, QFileDialog::AcceptSave);
}

bool QtDesktop::presentFolderDialog(FileDialogSettings& dialog)
{
    return runFolderDialog(dialog);
}

void QtDesktop::useBoxes(MessageBox& message, QuestionBox& question)
{
    m_message = &message;
    m_question = &question;
}

void QtDesktop::presentMessageBox(const QString& text)
{
    m_message->showText(text, [this] { beep(); });
}

QString QtDesktop::presentQuestion(const QString& text)
{
    return m_question->ask(text);
}

void QtDesktop::beep()
{
    QApplication::beep();
}

QSize QtDesktop::screenSize() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(800, 600);
}
