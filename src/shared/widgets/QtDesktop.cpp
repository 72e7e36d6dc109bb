#include "shared/widgets/QtDesktop.h"

#include "shared/widgets/FileDialog.h"
#include "shared/widgets/MessageBox.h"
#include "shared/widgets/QuestionBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>

namespace {

const QString caption = QStringLiteral("Ruzoda");

// Centred on the screen, and kept above the window the user is working in even when that window
// stays on top of the others (the proposal editor): otherwise a window manager may stack the box
// beneath it.
void showBox(QMessageBox::Icon icon, const QString& text)
{
    QWidget* over = QApplication::activeModalWidget();
    QMessageBox box(icon, caption, text, QMessageBox::Ok, over ? over : QApplication::activeWindow());
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        box.move(screen->geometry().center() - box.rect().center());
    box.exec();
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
