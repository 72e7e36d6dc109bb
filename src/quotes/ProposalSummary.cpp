#include "ProposalSummary.h"

#include "Formats.h"
#include "ItemQuote.h"
#include "Table.h"

ProposalSummary::ProposalSummary(Table& items, QObject* parent)
    : QObject(parent), m_items(items), m_statusField(items.schema().fieldIndex(u"STATUS")),
      m_totalField(items.schema().fieldIndex(u"PR_TOTAL"))
{
    connect(&items, &Table::rowsChanged, this, &ProposalSummary::recount);
    connect(&items, &Table::rowPosted, this, &ProposalSummary::updateRow);
    recount();
}

QString ProposalSummary::text() const
{
    const QString total = Formats::formatFloat(m_totals.sum(), m_items.schema().field(m_totalField).displayFormat);
    return QStringLiteral("Cotados: %1 · Não cotados: %2 · Total: %3").arg(quotedCount()).arg(notQuotedCount()).arg(total);
}

bool ProposalSummary::isQuoted(int row) const
{
    const QVariant& status = m_items.postedValue(row, m_statusField);
    return status.typeId() == QMetaType::QString && status.toString() == ItemQuote::quoted;
}

double ProposalSummary::totalOf(int row) const
{
    return m_quoted[std::size_t(row)] ? m_items.postedValue(row, m_totalField).toDouble() : 0.0;
}

void ProposalSummary::recount()
{
    const int rows = m_items.isOpen() ? m_items.recordCount() : 0;
    m_quoted.assign(std::size_t(rows), false);
    m_quotedCount = 0;
    std::vector<double> totals(std::size_t(rows), 0.0);
    for (int row = 0; row < rows; ++row) {
        m_quoted[std::size_t(row)] = isQuoted(row);
        m_quotedCount += m_quoted[std::size_t(row)];
        totals[std::size_t(row)] = totalOf(row);
    }
    m_totals.reset(totals);
    emit changed(text());
}

void ProposalSummary::updateRow(int row)
{
    const bool quoted = isQuoted(row);
    m_quotedCount += int(quoted) - int(m_quoted[std::size_t(row)]);
    m_quoted[std::size_t(row)] = quoted;
    m_totals.set(row, totalOf(row));
    emit changed(text());
}
