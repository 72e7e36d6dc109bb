#include "QtDesktop.h"

#include "TFormMensagem.h"
#include "TFormPergunta.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QScreen>

namespace {

const QString caption = QStringLiteral("Ruzoda");

void showBox(QMessageBox::Icon icon, const QString& text)
{
    QMessageBox box(icon, caption, text, QMessageBox::Ok);
    box.exec();
}

// "Description|*.ext" as Qt writes it: "Description (*.ext)".
QString qtFilter(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters.append(QStringLiteral("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(u';', u' ')));
    return filters.join(QStringLiteral(";;"));
}

bool runFileDialog(FileDialogSettings& settings, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(QApplication::activeWindow(), settings.title, QString(), qtFilter(settings.filter));
    dialog.setAcceptMode(mode);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !settings.confirmOverwrite);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QString(settings.defaultExtension).remove(QStringLiteral("*.")).remove(u'.'));
    // A name typed without an extension gets the one of the filter the user chose.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        const QString pattern = filter.section(u'(', -1).section(u')', 0, 0).section(u' ', 0, 0);
        if (pattern.startsWith(QStringLiteral("*.")))
            dialog.setDefaultSuffix(pattern.mid(2));
    });
    if (!settings.fileName.isEmpty())
        dialog.selectFile(settings.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    settings.fileName = dialog.selectedFiles().constFirst();
    settings.selectedFilter = int(std::max<qsizetype>(0, dialog.nameFilters().indexOf(dialog.selectedNameFilter())));
    return true;
}

} // namespace

void QtDesktop::showMessage(const QString& text)
{
    showBox(QMessageBox::NoIcon, text);
}

void QtDesktop::showError(const QString& text)
{
    showBox(QMessageBox::Critical, errorBoxText(text));
}

bool QtDesktop::runOpenDialog(FileDialogSettings& dialog)
{
    return runFileDialog(dialog, QFileDialog::AcceptOpen);
}

bool QtDesktop::runSaveDialog(FileDialogSettings& dialog)
{
    return runFileDialog(dialog, QFileDialog::AcceptSave);
}

void QtDesktop::useBoxes(TFormMensagem& message, TFormPergunta& question)
{
    m_message = &message;
    m_question = &question;
}

void QtDesktop::showMessageBox(const QString& text)
{
    ShowMessageBox(*m_message, text, [this] { beep(); });
}

QString QtDesktop::askQuestion(const QString& text)
{
    return AskQuestion(*m_question, text);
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
