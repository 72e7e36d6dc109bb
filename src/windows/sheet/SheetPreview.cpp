/*
 * Builds the import preview from a PricePlan: a label with four counts, the table of planned
 * changes from plannedChangesView, a list of skipped rows, and Apply and Cancel buttons wired to
 * accept and reject. The dialog only reads the plan; the caller applies it when exec returns
 * Accepted. Parts with nothing to show are hidden, and the dialog opens shorter when neither table
 * nor list has rows.
 */
#include "windows/sheet/SheetPreview.h"

#include "quotes/sheet/PricePlan.h"
#include "windows/controls/Buttons.h"
#include "windows/sheet/PlannedChanges.h"

#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QTableView>

namespace {

// unchanged and skippedCount are counts the plan holds, so skippedCount may exceed the rows listed
// in plan.skipped.
QString summaryText(const PricePlan& plan, const QString& fileName)
{
    return QStringLiteral("Planilha: %1\n\nItens com marca ou preço a alterar: %2\nItens que ficam como estão: %3\n"
                          "Linhas sem item correspondente: %4")
        .arg(fileName)
        .arg(plan.changes.size())
        .arg(plan.unchanged)
        .arg(plan.skippedCount);
}

QListWidget* skippedList(const PricePlan& plan, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QStringLiteral("skippedRows"));
    for (const PricePlan::SkippedRow& row : plan.skipped)
        list->addItem(PriceSheet::rowText(row.row, row.reason) + u'.');
    // With skippedCount 250 and 200 rows listed, one closing line reports 50 more.
    if (const qint64 unlisted = plan.skippedCount - plan.skipped.size(); unlisted > 0)
        list->addItem(QStringLiteral("… e mais %1 linhas sem item correspondente.").arg(unlisted));
    // Visibility follows plan.skipped alone; the summary's count covers any rows not listed.
    list->setVisible(!plan.skipped.isEmpty());
    return list;
}

} // namespace

SheetPreview::SheetPreview(const PricePlan& plan, const QString& fileName, const Table& items, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("SheetPreview"));
    setWindowTitle(QStringLiteral("Importar Planilha"));
    auto* summary = new QLabel(summaryText(plan, fileName), this);
    summary->setObjectName(QStringLiteral("sheetSummary"));
    summary->setWordWrap(true);
    m_apply =
        makeButton(this, "applyButton", QStringLiteral("&Aplicar"), QStringLiteral("Grava as alterações da planilha"));
    m_cancel = makeButton(this, "cancelButton", QStringLiteral("&Cancelar"), QStringLiteral("Não altera nada"));
    // With nothing to change, Apply is disabled and Cancel becomes the default, so Enter rejects.
    m_apply->setEnabled(!plan.changes.isEmpty());
    (plan.changes.isEmpty() ? m_cancel : m_apply)->setDefault(true);
    connect(m_apply, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* page = new QVBoxLayout(this);
    page->addWidget(summary);
    QTableView* changes = plannedChangesView(plan, items, this);
    changes->setVisible(!plan.changes.isEmpty());
    // Stretch factors 2 and 1 give the changes table twice the spare height of the skipped list.
    page->addWidget(changes, 2);
    page->addWidget(skippedList(plan, this), 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_apply);
    buttons->addWidget(m_cancel);
    page->addLayout(buttons);
    const bool listed = !plan.changes.isEmpty() || !plan.skipped.isEmpty();
    // 460 pixels tall when a table or list is shown, and 180 for the summary and buttons alone.
    resize(640, listed ? 460 : 180);
}
