/*
 * Keeps the quoted count and the summed total current from the items table's signals. A load
 * replaces everything and runs recount. Each changed row takes its old status and total away
 * through count and adds its new ones. announce sends the text at once or, while controls are
 * suspended, marks it for one send on resume.
 */
#include "quotes/ProposalSummary.h"

#include "quotes/QuoteRules.h"
#include "records/FieldNames.h"
#include "records/Table.h"
#include "shared/Money.h"

ProposalSummary::ProposalSummary(Table& items, QObject* parent)
    : QObject(parent), m_items(items), m_statusField(items.schema().fieldIndex(Field::status)),
      m_totalField(items.schema().fieldIndex(Field::totalPrice))
{
    connect(&items, &Table::contentsReplaced, this, &ProposalSummary::recount);
    connect(&items, &Table::valuesChanged, this, [this](const RowValues& before, const RowValues& after) {
        count(before.value(m_statusField), before.value(m_totalField), -1);
        count(after.value(m_statusField), after.value(m_totalField), 1);
        announce();
    });
    connect(&items, &Table::controlsResumed, this, [this] {
        if (std::exchange(m_announceOnResume, false))
            emit changed(text());
    });
    recount();
}

int ProposalSummary::notQuotedCount() const
{
    // Every row whose status is not "COTOU" counts here; a closed table counts as having no rows.
    return (m_items.isOpen() ? m_items.recordCount() : 0) - m_quotedCount;
}

std::optional<qint64> ProposalSummary::totalCentavos() const
{
    return m_unheldTotals == 0 ? std::optional<qint64>(m_totalCentavos) : std::nullopt;
}

QString ProposalSummary::text() const
{
    const std::optional<qint64> total = totalCentavos();
    return QStringLiteral("Cotados: %1 · Não cotados: %2 · Total: %3")
        .arg(quotedCount())
        .arg(notQuotedCount())
        .arg(total ? reaisText(*total) : QStringLiteral("grande demais"));
}

void ProposalSummary::count(const QVariant& status, const QVariant& total, int sign)
{
    // Only a string exactly equal to "COTOU" counts; a null or any other value leaves every figure
    // untouched.
    if (status.typeId() != QMetaType::QString || status.toString() != QuoteRules::quoted)
        return;
    m_quotedCount += sign;
    // A total not held in centavos is tallied apart, so totalCentavos gives nothing until every
    // such item is taken away again.
    if (const std::optional<qint64> centavos = centavosIfHeld(total.toDouble()))
        m_totalCentavos += sign * *centavos;
    else
        m_unheldTotals += sign;
}

void ProposalSummary::recount()
{
    m_quotedCount = 0;
    m_totalCentavos = 0;
    m_unheldTotals = 0;
    const int rows = m_items.isOpen() ? m_items.recordCount() : 0;
    for (int row = 0; row < rows; ++row)
        count(m_items.postedValue(row, m_statusField), m_items.postedValue(row, m_totalField), 1);
    announce();
}

void ProposalSummary::announce()
{
    if (m_items.controlsSuspended())
        m_announceOnResume = true;
    else
        emit changed(text());
}
