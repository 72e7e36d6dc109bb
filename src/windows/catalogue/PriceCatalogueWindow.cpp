/*
 * A modal dialog for looking through a PriceCatalogue: browse keeps the catalogue, fills the table
 * and runs the dialog until it is closed. Every change of the search text reruns refresh, which
 * loads at most shownLimit matching lines into the CatalogueModel, writes how many were found and
 * re-enables the buttons. Removing, exporting and importing run inside the desktop's error guard
 * and work on the model's rows or on the catalogue. Removal and import end with refresh, so the
 * table shows the catalogue as it now stands.
 */
#include "windows/catalogue/PriceCatalogueWindow.h"

#include "catalogue/HistoryImport.h"
#include "catalogue/PriceCatalogue.h"
#include "shared/ErrorGuard.h"
#include "shared/Formats.h"
#include "windows/catalogue/CatalogueModel.h"
#include "windows/catalogue/CatalogueSheet.h"
#include "windows/controls/LargeWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace {

// Export names get this ending when they lack it; the check ignores case.
const QString extension = QStringLiteral(".xlsx");

// The count is formatted by Formats::formatCount, then the singular is used for exactly 1 and the
// plural otherwise, zero included: 1 gives "1 item" and 3 gives "3 itens".
QString counted(qint64 count, const QString& singular, const QString& plural)
{
    return QStringLiteral("%1 %2").arg(Formats::formatCount(count), count == 1 ? singular : plural);
}

QString importReport(const HistoryReport& report)
{
    QString text = QStringLiteral("Importados %1, %2.")
                       .arg(counted(report.tenders, QStringLiteral("pregão"), QStringLiteral("pregões")),
                            counted(report.items, QStringLiteral("item"), QStringLiteral("itens")));
    // Refused files, when there are any, follow after a blank line, one name per line.
    if (!report.refused.isEmpty())
        text += QStringLiteral("\n\nArquivos recusados:\n") + report.refused.join(u'\n');
    return text;
}

} // namespace

PriceCatalogueWindow::PriceCatalogueWindow(Desktop& desktop, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_desktop(desktop), m_saveDialog{QStringLiteral("Exportar Planilha"),
                                       QStringLiteral("Planilha|*.xlsx"),
                                       extension,
                                       QStringLiteral("Catalogo_de_Precos"),
                                       0,
                                       true},
      m_folderDialog{QStringLiteral("Selecione a Pasta dos Arquivos de Retorno"), {}, {}, {}}
{
    setObjectName(QStringLiteral("PriceCatalogueWindow"));
    setWindowTitle(QStringLiteral("Catálogo de Preços"));
    openOverMostOfTheScreen(*this, {designWidth, designHeight}, desktop.screenSize());
    // The controls are built before they are placed and connected: the layout needs the widgets,
    // and connectHandlers needs the table's selection model, which exists only once buildControls
    // has set the model.
    buildControls();
    placeControls();
    connectHandlers();
}

void PriceCatalogueWindow::connectHandlers()
{
    connect(m_search, &QLineEdit::textChanged, this, guarded(m_desktop, [this] { refresh(); }));
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &PriceCatalogueWindow::enableCommands);
    connect(m_removeButton, &QPushButton::clicked, this, guarded(m_desktop, [this] { removeSelected(); }));
    connect(m_exportButton, &QPushButton::clicked, this, guarded(m_desktop, [this] { exportShown(); }));
    connect(m_importButton, &QPushButton::clicked, this, guarded(m_desktop, [this] { importHistoryFolder(); }));
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::close);
    // Lets eventFilter see the table's keys before the table does.
    m_table->installEventFilter(this);
}

void PriceCatalogueWindow::browse(PriceCatalogue* catalogue)
{
    // Without a catalogue only the message is shown, and the dialog is never run.
    if (!catalogue) {
        m_desktop.showMessage(QStringLiteral("O catálogo de preços não está disponível."));
        return;
    }
    m_catalogue = catalogue;
    refresh();
    exec();
}

// Each showing is centred on the desktop and starts in the search box.
void PriceCatalogueWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Deferred to the next turn of the event loop, after the showing has finished.
    QTimer::singleShot(0, this, &QWidget::activateWindow);
    const QSize screen = m_desktop.screenSize();
    // Centred on the desktop's screen size: a 784 by 520 window on a 1920 by 1080 screen goes to
    // 568, 280.
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
    m_search->setFocus(Qt::OtherFocusReason);
}

// The Delete key in the list deletes the lines chosen, as "Excluir" does.
bool PriceCatalogueWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_table && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        runGuarded(m_desktop, [this] { removeSelected(); });
        // Returning true consumes the key, so the table never handles it itself.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void PriceCatalogueWindow::refresh()
{
    if (!m_catalogue)
        return;
    const QString words = m_search->text();
    m_model->setEntries(m_catalogue->search(words, shownLimit));
    // Fewer rows than the limit means the search returned every match. A full page asks the
    // catalogue for the true count, for example 1000 shown of 2500 found.
    showFound(m_model->rowCount() < shownLimit ? m_model->rowCount() : m_catalogue->countMatches(words));
    enableCommands();
}

void PriceCatalogueWindow::showFound(qint64 found)
{
    QString text = found == 0
                       ? QStringLiteral("Nenhuma linha encontrada.")
                       : counted(found, QStringLiteral("linha encontrada"), QStringLiteral("linhas encontradas"));
    // Exactly shownLimit matches gives a plain count ending in a full stop.
    if (found > shownLimit)
        text += QStringLiteral("; mostradas as %1 mais recentes.").arg(Formats::formatCount(shownLimit));
    else if (found > 0)
        text += u'.';
    m_found->setText(text);
}

void PriceCatalogueWindow::enableCommands()
{
    m_removeButton->setEnabled(m_table->selectionModel()->hasSelection());
    m_exportButton->setEnabled(m_model->rowCount() > 0);
}

QList<qint64> PriceCatalogueWindow::selectedIds() const
{
    QList<qint64> ids;
    // The model's rows are indexed directly in the table's row order, giving one id per wholly
    // selected row.
    for (const QModelIndex& row : m_table->selectionModel()->selectedRows())
        ids.append(m_model->entries()[row.row()].id);
    return ids;
}

void PriceCatalogueWindow::removeSelected()
{
    const QList<qint64> ids = selectedIds();
    if (ids.isEmpty())
        return;
    const QString question =
        ids.size() == 1
            ? QStringLiteral("Excluir a linha selecionada do catálogo?")
            : QStringLiteral("Excluir as %1 linhas selecionadas do catálogo?").arg(Formats::formatCount(ids.size()));
    // Only the answer "S" goes on to delete.
    if (m_desktop.askQuestion(question) != u"S")
        return;
    m_catalogue->removeLines(ids);
    // Reruns the search, so the deleted lines leave the table.
    refresh();
}

void PriceCatalogueWindow::exportShown()
{
    if (!m_desktop.runSaveDialog(m_saveDialog))
        return;
    // A reference, so the added ending is kept in the dialog settings: "precos" becomes
    // "precos.xlsx" there too, while "PRECOS.XLSX" is left as it is.
    QString& path = m_saveDialog.fileName;
    if (!path.endsWith(extension, Qt::CaseInsensitive))
        path += extension;
    // Writes only the lines the model holds, at most shownLimit, not every match.
    writeCatalogueSheet(m_model->entries(), path);
    m_desktop.showFileWritten(QStringLiteral("Planilha gravada em:\n%1").arg(QDir::toNativeSeparators(path)), path);
}

void PriceCatalogueWindow::importHistoryFolder()
{
    if (!m_desktop.runFolderDialog(m_folderDialog))
        return;
    const HistoryReport report = importHistory(*m_catalogue, {m_folderDialog.fileName});
    // Refreshed before the report, so the imported lines are already listed behind it.
    refresh();
    m_desktop.showMessage(importReport(report));
}
