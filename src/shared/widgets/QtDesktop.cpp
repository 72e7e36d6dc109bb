#include "QtDesktop.h"

#include "FileDialog.h"
#include "MessageBox.h"
#include "QuestionBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>

namespace {

const QString caption = QStringLiteral("Ruzoda");

void showBox(QMessageBox::Icon icon, const QString& text)
{
    QMessageBox box(icon, caption, text, QMessageBox::Ok);
    box.exec();
}

} // namespace

void QtDesktop::presentMessage(const QString& text)
{
    showBox(QMessageBox::NoIcon, text);
}

void QtDesktop::presentError(const QString& text)
{
    showBox(QMessageBox::Critical, errorBoxText(text));
}

bool QtDesktop::presentOpenDialog(FileDialogSettings& dialog)
{
    return runFileDialog(dialog, QFileDialog::AcceptOpen);
}

bool QtDesktop::presentSaveDialog(FileDialogSettings& dialog)
{
    return runFileDialog(dialog, QFileDialog::AcceptSave);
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

QString QtDesktop::programFolder() const
{
    return QCoreApplication::applicationDirPath();
}
