#include "SheetPreview.h"

#include "Buttons.h"
#include "PricePlan.h"

#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>

namespace {

QString summaryText(const PricePlan& plan, const QString& fileName)
{
    return QStringLiteral(
               "Planilha: %1\n\nItens com marca ou preço a alterar: %2\nItens que ficam como estão: %3\n"
               "Linhas sem item correspondente: %4")
        .arg(fileName)
        .arg(plan.changes.size())
        .arg(plan.unchanged)
        .arg(plan.skipped.size());
}

QListWidget* skippedList(const PricePlan& plan, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QStringLiteral("skippedRows"));
    for (const PricePlan::SkippedRow& row : plan.skipped)
        list->addItem(PriceSheet::rowText(row.row, row.reason) + u'.');
    list->setVisible(!plan.skipped.isEmpty());
    return list;
}

} // namespace

SheetPreview::SheetPreview(const PricePlan& plan, const QString& fileName, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("SheetPreview"));
    setWindowTitle(QStringLiteral("Importar Planilha"));
    auto* summary = new QLabel(summaryText(plan, fileName), this);
    summary->setObjectName(QStringLiteral("sheetSummary"));
    summary->setWordWrap(true);
    m_apply = makeButton(this, "applyButton", QStringLiteral("&Aplicar"),
                         QStringLiteral("Grava as alterações da planilha"));
    m_cancel =
        makeButton(this, "cancelButton", QStringLiteral("&Cancelar"), QStringLiteral("Não altera nada"));
    m_apply->setEnabled(!plan.changes.isEmpty());
    (plan.changes.isEmpty() ? m_cancel : m_apply)->setDefault(true);
    connect(m_apply, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* page = new QVBoxLayout(this);
    page->addWidget(summary);
    page->addWidget(skippedList(plan, this), 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_apply);
    buttons->addWidget(m_cancel);
    page->addLayout(buttons);
    resize(560, plan.skipped.isEmpty() ? 180 : 380);
}
