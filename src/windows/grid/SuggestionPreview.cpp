/*
 * A dialog that previews the catalogue's suggested brands and prices and lets a percentage be
 * applied to the prices. The suggestions as given stay in m_suggested. A working copy in m_plan is
 * what the table shows and what changes() returns. Each edit of the percentage recomputes every
 * price from m_suggested, so adjustments never build on one another. A refused percentage shows
 * next to the field and disables "Aplicar" until the text is valid again.
 */
#include "windows/grid/SuggestionPreview.h"

#include "shared/AppError.h"
#include "shared/Formats.h"
#include "shared/Money.h"
#include "windows/controls/Buttons.h"
#include "windows/sheet/PlannedChanges.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace {

// The percentage typed, "+4,5 %" as well as "4,5"; nothing typed is no adjustment.
double percentageOf(QString text)
{
    // "+4,5 %" becomes "+4,5"; an empty or all-space text means no adjustment.
    text = text.remove(u'%').trimmed();
    if (text.isEmpty())
        return 0;
    const double percentage = Formats::readNumber(Formats::withoutThousandsSeparators(text));
    // -100 % or less would leave every price at zero or below.
    if (percentage <= -100)
        throw AppError(QStringLiteral("O ajuste deve ser maior que -100 %."));
    return percentage;
}

} // namespace

// `left` is only shown in the summary.
SuggestionPreview::SuggestionPreview(QList<ItemQuote::Change> suggested, int left, const Table& items, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), m_suggested(std::move(suggested))
{
    setObjectName(QStringLiteral("SuggestionPreview"));
    setWindowTitle(QStringLiteral("Aplicar Sugestões"));
    // The plan starts at the suggested prices, as if the adjustment were 0.
    m_plan.changes = m_suggested;
    auto* summary = new QLabel(QStringLiteral("Itens sem preço que recebem a sugestão do catálogo: %1\n"
                                              "Itens que ficam como estão: %2")
                                   .arg(Formats::formatCount(m_suggested.size()), Formats::formatCount(left)),
                               this);
    summary->setObjectName(QStringLiteral("suggestionSummary"));
    m_adjustment = new QLineEdit(this);
    m_adjustment->setObjectName(QStringLiteral("priceAdjustment"));
    m_adjustment->setPlaceholderText(QStringLiteral("0"));
    m_adjustment->setMaximumWidth(90);
    auto* adjustmentLabel = new QLabel(QStringLiteral("A&juste dos preços (%):"), this);
    adjustmentLabel->setBuddy(m_adjustment);
    m_adjustmentError = new QLabel(this);
    m_adjustmentError->setObjectName(QStringLiteral("adjustmentError"));
    QTableView* view = plannedChangesView(m_plan, items, this);
    // The table's model is kept so that adjust() can repaint it.
    m_planned = static_cast<PlannedChanges*>(view->model());
    m_apply = makeButton(this, "applyButton", QStringLiteral("&Aplicar"),
                         QStringLiteral("Grava as marcas e os preços sugeridos"));
    auto* cancel = makeButton(this, "cancelButton", QStringLiteral("&Cancelar"), QStringLiteral("Não altera nada"));
    // With nothing to apply, "Aplicar" is disabled and "Cancelar" takes Enter.
    m_apply->setEnabled(!m_suggested.isEmpty());
    (m_suggested.isEmpty() ? cancel : m_apply)->setDefault(true);
    connect(m_apply, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The prices are worked out again on each change to the text.
    connect(m_adjustment, &QLineEdit::textChanged, this, &SuggestionPreview::adjust);

    auto* page = new QVBoxLayout(this);
    page->addWidget(summary);
    auto* adjustment = new QHBoxLayout;
    adjustment->addWidget(adjustmentLabel);
    adjustment->addWidget(m_adjustment);
    adjustment->addWidget(m_adjustmentError, 1);
    page->addLayout(adjustment);
    page->addWidget(view, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_apply);
    buttons->addWidget(cancel);
    page->addLayout(buttons);
    resize(640, 460);
}

// Adjusted prices are rounded to centavos; without an adjustment each is the price suggested.
void SuggestionPreview::adjust()
{
    try {
        const double percentage = percentageOf(m_adjustment->text());
        for (qsizetype index = 0; index < m_suggested.size(); ++index) {
            // Each suggested change must carry a unit price; it is read from the suggestions,
            // never from the adjusted plan.
            const double price = *m_suggested[index].unitPrice;
            // A price of 10.00 at +4,5 % gives 10.45, which is 1045 centavos.
            const qint64 centavos = roundedCentavos(price * (1 + percentage / 100));
            // An item given no price would be sent as not quoted.
            if (percentage != 0 && centavos < 1)
                throw AppError(QStringLiteral("Com este ajuste, algum preço ficaria abaixo de R$ 0,01."));
            // With no adjustment the suggested price is kept exactly, without rounding.
            m_plan.changes[index].unitPrice = percentage == 0 ? price : double(centavos) / 100;
        }
        m_adjustmentError->clear();
        // "Aplicar" comes back only if there is something to apply.
        m_apply->setEnabled(!m_suggested.isEmpty());
    } catch (const AppError& error) {
        // When Formats has no advice for the error, its own text is shown.
        const QString advice = Formats::conversionAdvice(error.text());
        m_adjustmentError->setText(advice.isEmpty() ? error.text() : QStringLiteral("Ajuste inválido. ") + advice);
        m_apply->setEnabled(false);
    }
    // Runs on both paths so the table matches the plan even after an error.
    m_planned->refresh();
}
